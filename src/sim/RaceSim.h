#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayMethod.h"
#include "platform/core/Random.h"

namespace rv {
class Application;
class GameObject;
}  // namespace rv

namespace rivora {

class Autopilot;
class KeyboardPilot;
class RaceRecorder;
class ReplayDriver;
class ReplayRecorder;

/// One headless race through the real "Racing" scene: what the menus would have set (written once into GlobalData,
/// before the race scene loads), the load through the loading scene, the scene's loading overlay and rider introduction (which start the countdown), then frames until the race
/// is complete (plus a run-on).
class RaceSim {
 public:
  /// Who rides the player's bike: the autopilot on a virtual gamepad stick, the autopilot's wishes through the
  /// arrow keys only (KeyboardPilot), or nobody.
  enum class Player { Autopilot, Keys, Idle };

  struct Options {
    std::optional<int> level;       ///< career level 1..67
    std::optional<int> track;       ///< 0..17
    std::optional<PlayMethod> method;
    std::optional<int> laps;
    std::optional<int> difficulty;  ///< 1..3
    float knockOutInterval = 10.f;  ///< s
    int bike = 0;                   ///< 0..14
    int bikeLevel = 1;              ///< 1..6
    /// Ride the saved progress's bike at its saved upgrade level rather than `bike` at `bikeLevel`.
    bool savedBike = false;
    Player player = Player::Autopilot;
    float runOnSeconds = 0.f;
    float maxSeconds = 600.f;       ///< simulated seconds before the race completes, run-on included
    bool json = false;
    /// After the race, run on until the results panel has counted its figures up, and report what it scored.
    bool results = false;
    /// Simulated seconds after completion to wait for the results before giving up.
    float resultsTimeout = 30.f;
    /// Called once the menus' set-up is done, just before the race's load (a replay restores its race there).
    std::function<void()> beforeLoad;
    /// The player's bike is driven by a ReplayDriver (on the recorder's object) instead of a virtual player.
    bool replayDriven = false;
    /// Record the race as a replay (a finished race run by `run` keeps it); off only to measure what it costs.
    bool record = true;
  };

  /// Reads `sim` arguments; the message says what is wrong (the command prints it and exits 2).
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);

  /// Runs the whole race on the application's engine and returns the report.
  static nlohmann::json run(rv::Application& app, const Options& options);

  /// The report as a few lines of text.
  static std::string text(const nlohmann::json& report);

  /// A race to step by hand (benchmarks, tests): `begin` sets up what the menus would and loads the race scene.
  RaceSim(rv::Application& app, const Options& options);
  ~RaceSim();
  RaceSim(const RaceSim&) = delete;
  RaceSim& operator=(const RaceSim&) = delete;

  /// Loads nothing when the saved progress cannot be used (saveReady()).
  void begin();
  /// The saved progress opened and can be kept: false means a run must stop, since nothing it won could be saved.
  bool saveReady() const { return saveReady_; }
  /// One frame of one fixed step.
  void frame();
  /// The same with a frame of `seconds` (a window's real frame time; the engine runs the fixed steps it holds).
  void frame(float seconds);
  /// The virtual player (its input source is the application's unless a caller combines it with another).
  Autopilot& autopilot() { return *autopilot_; }
  /// Frames until the race is complete, `maxSeconds` have passed, the race was refused or the scene never came up;
  /// then the run-on, which ends at `maxSeconds` too.
  void runToEnd();
  /// The race clock runs (after the countdown) and the race is not complete.
  bool racing() const;
  bool completed() const;
  /// The race controller refused the race when it set it up (it logged why): it will never start.
  bool refused() const;
  /// The results panel has scored the race and finished its count-up.
  bool resultsShown() const;
  /// What the results panel scored, as the `results` entry of the report: rank, prize, cup, unlockedNext,
  /// moneyAfter, goldAfter, top3 (as labelled), levelTable (the level's entries as stored); null without a panel.
  static nlohmann::json results();
  double simSeconds() const { return simSeconds_; }
  const Options& options() const { return options_; }
  /// The race's replay as it is being recorded (from the load on), and the gameplay generator's state at the load.
  ReplayRecorder* replayRecorder() const { return replayRecorder_; }
  ReplayDriver* replayDriver() const { return replayDriver_; }
  const rv::Random::State& randomAtLoad() const { return randomAtLoad_; }
  nlohmann::json report(double wallSeconds) const;

 private:
  void prepareRace();

  rv::Application& app_;
  Options options_;
  std::unique_ptr<Autopilot> autopilot_;
  std::unique_ptr<KeyboardPilot> keys_;
  rv::GameObject* probe_ = nullptr;
  RaceRecorder* recorder_ = nullptr;
  ReplayRecorder* replayRecorder_ = nullptr;
  ReplayDriver* replayDriver_ = nullptr;
  rv::Random::State randomAtLoad_{};
  double simSeconds_ = 0.0;
  bool saveReady_ = false;
};

}  // namespace rivora
