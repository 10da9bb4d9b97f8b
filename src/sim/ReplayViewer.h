#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sim/ReplayCamera.h"

namespace rv {
struct CommandContext;
}

namespace rivora {

class ReplayPlayback;

/// `rivora play --replay FILE`: a kept race watched in the window. The race plays at its recorded pace times the
/// speed chosen (0.25× to 4×), and can be paused, seeked and seen from the chase camera, from above or from a
/// free orbit round the player's bike. Keys:
///
///   Space pause · Up / Down faster / slower · Left / Right 5 s back / on · Page Up / Page Down 30 s ·
///   Home / End the start / the end · 0..9 that tenth of the race · C the next camera ·
///   in the orbit: drag with the mouse (or A / D, W / S) to turn round the bike, the wheel (or Q / E) to come
///   closer or go back · a click on the bottom strip of the window seeks to that point of the race · Escape ends.
///
/// The window's title says where the replay is, its speed and camera. The race runs on a scratch save folder.
class ReplayViewer {
 public:
  /// What the watcher asked for in one window frame.
  struct Wishes {
    bool quit = false;
    bool togglePause = false;
    int speedSteps = 0;            ///< doublings (negative: halvings) of the speed
    std::optional<double> seekTo;  ///< s of the replay
    double seekBy = 0.0;           ///< s
    bool nextCamera = false;
    float turnYaw = 0.f, turnPitch = 0.f;  ///< degrees
    float zoom = 0.f;              ///< steps of 15 % further away (negative: closer)
  };

  /// Where the watching is.
  struct State {
    float speed = 1.f;
    bool paused = false;
    ReplayCamera::View camera = ReplayCamera::View::Chase;
    float orbitYaw = 30.f, orbitPitch = 20.f, orbitDistance = 8.f;
    double owed = 0.0;  ///< s of replay the watcher's clock is ahead of the frames played
  };

  /// One window frame of `realSeconds`: the wishes taken, then the replay played on (or seeked) without drawing.
  static void advance(State& state, ReplayPlayback& playback, const Wishes& wishes, float realSeconds);

  static constexpr float minSpeed = 0.25f;
  static constexpr float maxSpeed = 4.f;

  /// The command line has `--replay`.
  static bool wanted(const std::vector<std::string>& args);
  static int run(rv::CommandContext& context);

  /// The speed after `steps` doublings (negative: halvings) from `speed`, within minSpeed..maxSpeed.
  static float nextSpeed(float speed, int steps);
  /// The title the window shows: "replay race-000001.rvreplay  1:23.4 / 3:05.7  x1  chase  paused".
  static std::string title(const std::string& name, double seconds, double total, float speed, const char* camera,
                           bool paused);
};

}  // namespace rivora
