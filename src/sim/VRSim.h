#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rv {
class Application;
struct CommandContext;
}  // namespace rv

namespace rivora {

/// One headless VR ride through the real "VRMode" scene, at fixed 20 ms frames: the ride starts, then runs until
/// a car ends it or the time is up. A car's crash is followed for the 2 s to the completion panel, which keeps the
/// best score; the report then says what the run came to.
class VRSim {
 public:
  enum class Player { Autopilot, Idle };
  struct Options {
    float seconds = 60.f;  ///< of riding, s
    Player player = Player::Autopilot;
    bool json = false;
  };

  /// Reads `sim --vr` arguments (without `--vr`); the message says what is wrong.
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
  /// Rides and reports: distance, score, bestScore, previousBest, coins, cans, stage, ended ("car" or "time"),
  /// seconds, seed, player, and how often each pool had nothing free.
  static nlohmann::json run(rv::Application& app, const Options& options);
  static std::string text(const nlohmann::json& report);
  /// `rivora sim --vr ...`: parses (without `--vr`), rides, prints the report; the exit status (2 for bad options).
  static int command(rv::CommandContext& context);
};

}  // namespace rivora
