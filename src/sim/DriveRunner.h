#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Vector2.h"
#include "sim/DriveScript.h"
#include "sim/RaceSim.h"

namespace rv {
class Application;
class GameObject;
}  // namespace rv

namespace rv {
class ScriptedHost;
}

namespace rivora {

class Autopilot;
class DriveWidgets;
class RaceView;

/// Plays a drive script on the game: from the start scene (or straight into a race) at fixed 20 ms frames, every
/// command running frames until it is done. Touches, keys, the pad, tilt and text go through the input layer as a
/// player's would; predicates read the scene, the game state, the UI and the saved progress. The run fails at the
/// first `expect` or `until` that does not hold and when the game reports a content error (an error line in the
/// log, or a panel resource that is missing). The run ends when the game asks to quit (the exit dialog's yes), as
/// a closed window ends a play; a command after that fails.
class DriveRunner {
 public:
  static constexpr float frameSeconds = 0.02f;
  enum Exit { Passed = 0, Failed = 1, BadScript = 2 };

  struct Options {
    /// Draw offscreen (needed by `shot`); otherwise nothing is drawn.
    bool render = false;
    int width = 1280;
    int height = 720;
    /// Start in this race instead of the start scene (the race's "menu" still leads to the menu).
    std::optional<RaceSim::Options> race;
    /// Play on a scripted phone (ScriptedDevice) instead of the desktop: the advert and display calls go to it, and
    /// its call log is printed when the run ends.
    bool scriptedHost = false;
  };

  /// `first` is the application the run starts on; `relaunch` makes a fresh one for each `relaunch` (the caller's
  /// set-up: component types, the advert stand-in). Progress lines go to `out`, failures to `err`.
  DriveRunner(rv::Application& first, std::function<std::unique_ptr<rv::Application>()> relaunch, Options options,
              std::ostream& out, std::ostream& err);
  ~DriveRunner();
  DriveRunner(const DriveRunner&) = delete;
  DriveRunner& operator=(const DriveRunner&) = delete;

  /// Runs the whole script; the exit code.
  Exit run(const DriveScript& script);
  /// Starts the game as `run` does, for callers that step by hand (the play command's demo); false when it could
  /// not start (said on `err`).
  bool start();
  /// Runs the whole script on a game `start` has started.
  Exit runStarted(const DriveScript& script);
  /// Runs one command; false when it failed (said on `err`).
  bool step(const DriveScript::Step& step);

  rv::Application& app() { return *app_; }
  std::int64_t frame() const { return frame_; }

 private:
  class Input;
  struct LogLine {
    rv::LogLevel level;
    std::string text;
  };

  /// Whether the game has asked to quit; no frame runs after that.
  static bool quit();
  void frames(std::int64_t n);
  bool fail(const DriveScript::Step& step, const std::string& what);
  bool contentErrorSeen(const DriveScript::Step& step);
  bool launch();
  /// Whether the script cannot be played at all (said on `err`).
  bool refused(const DriveScript& script);
  Exit playSteps(const DriveScript& script);
  void relaunch();
  /// Whether the predicate holds; `seen` says what was there instead.
  bool holds(const DriveScript::Predicate& p, std::string& seen);
  bool oneWidget(const DriveScript::Name& name, rv::GameObject*& out, std::string& seen, bool needLabel);
  void queueTap(rv::Vector2 pixels);
  void queueDrag(rv::Vector2 from, rv::Vector2 delta, double seconds);
  std::int64_t framesFor(double seconds) const;

  rv::Application* app_;
  std::unique_ptr<rv::Application> owned_;  // after a relaunch
  std::function<std::unique_ptr<rv::Application>()> newApplication_;
  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Autopilot> autopilot_;
  std::unique_ptr<RaceSim> race_;
  std::unique_ptr<DriveWidgets> widgets_;
  std::unique_ptr<RaceView> view_;
  std::unique_ptr<rv::ScriptedHost> host_;  // with Options::scriptedHost
  std::int64_t frame_ = 0;
  int launches_ = 0;

  // The log as the run sees it: lines since the start of the previous command, and the content errors.
  rv::Log::Sink previousSink_;
  rv::LogLevel previousThreshold_ = rv::LogLevel::Info;
  std::vector<LogLine> previousLines_, currentLines_;
  std::vector<std::string> contentErrors_;
  std::size_t contentErrorsReported_ = 0;
};

}  // namespace rivora
