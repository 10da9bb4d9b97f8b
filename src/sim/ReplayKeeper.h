#pragma once
#include <cstdint>
#include <string>

#include "core/ReplayHeader.h"
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rv {
class Application;
}  // namespace rv

namespace rivora {

class ReplayRecorder;

/// Keeps a replay of every race the player starts from the menus (a career level or a quick race; free ride is
/// not a race): it sees the menu ask for the race's load, notes the race's set-up, the gameplay generator's
/// state and the fixed steps' owed time at that frame's end, records from the loading screen's first frame on
/// (ReplayRecorder), and when the race is complete writes the replay, enters the records and rotates old replays
/// out (ReplaySim::store). A race restarted from the pause panel is put back on the grid by a click that a re-run
/// would not make: its recording is dropped.
///
/// It lives on a persistent object that the game's launch makes (GameLaunch); it reads the game and changes
/// nothing in it.
class ReplayKeeper : public rv::Behaviour<ReplayKeeper>, public RaceListener {
 public:
  ReplayKeeper() = default;
  ReplayKeeper(const ReplayKeeper&) = default;

  /// The application whose save folder receives the replays; null keeps nothing.
  rv::Application* app = nullptr;
  /// Longest race a recording holds (s of frames, loading included).
  double maxSeconds = 1200.0;
  /// The last replay written (file name), for tests and the log.
  std::string lastReplay;

  void awake() override;
  void onDestroy() override;
  void update() override;
  void lateUpdate() override;
  void raceRestarted() override;

  /// Makes the keeper's persistent object in the application's engine.
  static ReplayKeeper& install(rv::Application& app);

 private:
  void startRecording();
  void noteStart();
  void stopRecording();

  ReplayRecorder* recorder_ = nullptr;
  ReplayHeader header_;
  double sceneTime_ = 0.0;  // the scene's unscaled clock in the last frame (s)
  int loads_ = 0;           // scene loads since the recording started
  long loadRequests_ = 0;  // Loading's count as last seen
  bool recording_ = false;
  bool starting_ = false;  // the load was asked for in this frame
};

}  // namespace rivora
