#pragma once
#include "platform/core/Component.h"

namespace rv {
class Camera;
}

namespace rivora {

/// The cameras a watched replay can be seen through besides the race's own chase camera: from high above and
/// behind the player's bike (`Top`), or circling it at a yaw, pitch and distance the watcher turns (`Orbit`). It
/// sits on a camera object of its own and follows the bike after the race's cameras have moved (late update); in
/// `Chase` it is switched off and the race's camera draws.
class ReplayCamera : public rv::Behaviour<ReplayCamera> {
 public:
  enum class View { Chase, Top, Orbit };
  /// After the race's cameras (ExecutionOrder's last camera is the minimap's).
  static constexpr int executionPriority = 300;

  ReplayCamera() = default;
  ReplayCamera(const ReplayCamera&) = default;

  View view = View::Chase;
  float yaw = 30.f;       ///< degrees about the bike, 0 behind it, positive to its right
  float pitch = 20.f;     ///< degrees above the horizon, 5..85
  float distance = 8.f;   ///< m, 2..60

  /// Puts a ReplayCamera on a new camera object of the race scene, drawing like the race's main camera.
  static ReplayCamera* create(rv::Engine& engine);
  /// Switches to `view`: the race's camera or this one draws.
  void show(View view);
  /// The next view after `view`: chase, top, orbit, chase…
  static View next(View view);
  static const char* nameOf(View view);
  /// Moves the camera to where its view wants it now.
  void follow();

  void lateUpdate() override;

 private:
  rv::Camera* camera_ = nullptr;
  rv::Camera* chase_ = nullptr;  // the race's main camera
};

}  // namespace rivora
