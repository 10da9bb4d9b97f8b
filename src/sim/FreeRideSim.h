#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rv {
class Application;
class GameObject;
struct CommandContext;
}  // namespace rv

namespace rivora {

class FreeRidePilot;
class FreeRideRecorder;
class TrafficController;

/// One headless free ride through the real "FreePlayScene": the garage's choice of bike written as the menu would,
/// the load through the loading scene, then S seconds of riding with the autopilot on the map's test route.
/// Crashes restart the ride at a spawn point as they do for a player; the money and diamonds collected stay.
class FreeRideSim {
 public:
  /// m below the first spawn that count as having fallen through the map's ground.
  static constexpr float fallMetres = 30.f;

  struct Options {
    float seconds = 60.f;  ///< simulated seconds of riding, from the moment the bike stands on the map
    int bike = 0;          ///< 0..14
    bool idle = false;     ///< nobody rides: the bike stands at its spawn
    bool json = false;
  };

  /// Reads `sim --freeride` arguments (the `--freeride` flag included); the message says what is wrong.
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
  static nlohmann::json run(rv::Application& app, const Options& options);
  static std::string text(const nlohmann::json& report);
  /// `rivora sim --freeride …`: runs the ride and prints its report; 2 for bad options or an unusable save, 1 when
  /// the report carries an error.
  static int runCommand(rv::CommandContext& context);

  /// A ride to step by hand (benchmarks, tests).
  FreeRideSim(rv::Application& app, const Options& options);
  ~FreeRideSim();
  FreeRideSim(const FreeRideSim&) = delete;
  FreeRideSim& operator=(const FreeRideSim&) = delete;

  /// Sets up what the menu and garage would and loads the free-ride scene; false when the save cannot be used.
  bool begin();
  void frame();
  /// Frames until the bike stands on the map (at most 30 simulated seconds); false if it never does.
  bool waitForRide();
  /// Frames until `seconds` of riding have passed.
  void ride(float seconds);
  double simSeconds() const { return simSeconds_; }
  double rideSeconds() const { return rideSeconds_; }
  FreeRidePilot& pilot() { return *pilot_; }
  const FreeRideRecorder* recorder() const { return recorder_; }
  nlohmann::json report(double wallSeconds) const;

 private:
  rv::Application& app_;
  Options options_;
  std::unique_ptr<FreeRidePilot> pilot_;
  rv::GameObject* probe_ = nullptr;
  FreeRideRecorder* recorder_ = nullptr;
  double simSeconds_ = 0.0;
  double rideSeconds_ = 0.0;
  int moneyBefore_ = 0, goldBefore_ = 0;
  const TrafficController* traffic_ = nullptr;
  int nearMisses_ = 0, collisions_ = 0;            // of the ride scenes left behind
  int sceneNearMisses_ = 0, sceneCollisions_ = 0;  // of the current one
  bool saveReady_ = false;
};

}  // namespace rivora
