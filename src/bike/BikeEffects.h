#pragma once
#include <array>
#include <string>
#include <vector>

namespace rv {
class GameObject;
class Transform;
class WheelCollider;
struct Color;
}  // namespace rv

namespace rivora {

class BikeControl;

/// What a bike's wheels show and sound of the ground under them, and its brake lights: per wheel a dust and smoke
/// effect (an instance of the template's `brakeParticlePrefab`, made on first need), its tyre sound through the
/// bike's SoundBikeControl and its skid marks (the WheelSkidmarks the scene puts on each wheel collider). The
/// driving model calls it from its physics step; each part that a bike does not have is skipped.
class BikeEffects {
 public:
  /// Slots 0 and 1: the wheels' effect instances.
  std::array<rv::GameObject*, 4> Particle{};

  /// Wheel `wheel` rolls on the ground tagged `groundTag` with `sidewaysSlip`: tyre clip and volume, and the
  /// colour and emission of its dust, from the bike's surface table (`bikeSetting.hitGround`, the last matching
  /// surface counting), its speed and its driver's brake and throttle. Only for a bike that has the effect.
  void onGround(BikeControl& bike, int wheel, const std::string& groundTag, float sidewaysSlip, float dt);
  /// Wheel `wheel` left the ground: its dust stops.
  void offGround(int wheel);
  /// The skid marks of the wheel with `collider` are laid while `on`.
  static void setSkidMarks(const rv::WheelCollider* collider, bool on);
  /// Each light's lens flare brightness one step (1 %) closer to `target`.
  static void driveBrakeLights(const std::vector<rv::Transform*>& lights, float target);

 private:
  /// The wheel's effect instance, made now if need be; null when the template's effect cannot be made (it is then
  /// dropped from the bike, so that it is not tried every step).
  rv::GameObject* particle(BikeControl& bike, int wheel);
  void setEmission(int wheel, bool on);
  void setColor(int wheel, const rv::Color& color);
};

}  // namespace rivora
