#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class WheelCollider;
struct WheelHit;
}  // namespace rv

namespace rivora {

class Skidmarks;

/// Lays one wheel's skid marks: every physics step while the wheel slides sideways by more than `startSlipValue`
/// it adds a point to the scene's strip, and a grip or a jump ends the strip. The bike switches it on while the
/// wheel touches the ground.
class WheelSkidmarks : public rv::Behaviour<WheelSkidmarks> {
 public:
  WheelSkidmarks() = default;
  WheelSkidmarks(const WheelSkidmarks&) = default;

  rv::GameObject* skidCaller = nullptr;  ///< the bike: its rigid body's velocity leads the mark
  float startSlipValue = 0.4f;           ///< |sideways slip| above which the tyre marks the road
  Skidmarks* skidmarks = nullptr;        ///< the scene's; null draws nothing
  int lastSkidmark = -1;                 ///< running number of this wheel's last point, −1 between strips
  rv::WheelCollider* wheel_col = nullptr;

  /// One step's mark from a ground hit (all zero without contact): `velocity` in m/s, `dt` in s.
  void skid(const rv::WheelHit& hit, const rv::Vector3& velocity, float dt);

  void onEnable() override;
  void fixedUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool found_ = false;
};

}  // namespace rivora
