#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIEventHandler.h"

namespace rv {
class Transform;
}

namespace rivora {

/// An on-screen stick. A finger pressed on the stick's base (the widget on this object) drags the thumb
/// (`target`), which follows the finger in the plane of the base, kept within `ClampRadius` design units of the
/// centre along x only, y only or both (`currentAxis`). The thumb's local offset from the centre ÷ `ClampRadius`
/// is published as `joyStickPosX` and `joyStickPosY` (each −1..1). When the finger lifts the thumb springs back
/// to the centre, the published values following it down, and snaps there once it is nearly home.
///
/// Several fingers may be on the screen: the stick follows the one that pressed it and ignores the rest.
class UIJoyStick : public rv::Behaviour<UIJoyStick>, public rv::UIEventHandler {
 public:
  /// `currentAxis` values.
  static constexpr int AXIS_X = 0, AXIS_Y = 1, AXIS_BOTH = 2;
  /// What is left of the spring-back when the thumb snaps home, as a share of the distance it started from.
  static constexpr float snapShare = 0.001f;

  UIJoyStick() = default;
  UIJoyStick(const UIJoyStick&) = default;

  /// The thumb; the stick does nothing without one.
  rv::Transform* target = nullptr;
  /// Farthest the thumb goes from the centre, design units.
  float ClampRadius = 100.f;
  int currentAxis = AXIS_BOTH;
  /// Spring-back strength, 1/s: each millisecond closes this ÷ 1000 of the remaining distance.
  float strength = 10.f;
  /// The centre: the thumb's local position when the stick woke.
  rv::Vector3 targetPosition;

  float joyStickPosX = 0.f;
  float joyStickPosY = 0.f;

  std::string_view typeName() const override { return "UIJoyStick"; }
  void awake() override;
  void update() override;
  /// A stick switched off lets go of its finger and goes back to the centre at once.
  void onDisable() override;

  /// Sets the thumb and takes its local position now as the centre.
  void setTarget(rv::Transform* thumb);
  /// Puts the thumb at the centre and zeroes the published values, ending a drag or a spring-back.
  void resetPos();
  /// A finger holds the stick.
  bool isHeld() const { return finger_ >= 0; }
  /// The thumb is on its way back to the centre.
  bool isSpringing() const { return springing_; }

  void handlePress(bool pressed, const rv::UIPointer& p) override;

  /// Share of the remaining distance a spring of `strength` closes in `deltaTime` seconds (at most 1 s counted):
  /// one step of strength ÷ 1000 per whole millisecond.
  static float springFactor(float strength, float deltaTime);

 private:
  /// Moves the thumb to the screen point (pixels), clamped, and publishes its offset.
  void follow(rv::Vector2 pixels);
  void place(rv::Vector3 offset);
  void release();

  int finger_ = -1;
  bool springing_ = false;
  float snapDistance_ = 0.f;  // fixed when the spring-back starts
};

}  // namespace rivora
