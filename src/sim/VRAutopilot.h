#pragma once
#include <array>
#include <vector>

#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

/// A virtual player for the VR ride: it looks down the road as a rider would (the cars, coins and oil cans on it),
/// plays a few plans `planSeconds` ahead against the cars as they drive (ride to a lane, or to a lane and then on
/// to another one), picks the lane whose best plan stays clear longest (a way out included, keeping to the lane it
/// chose before unless another is clearly better), then towards the coins and cans, and steers there with the A
/// and D keys, through the same input layer a desktop player uses. It decides every frame from what the frame
/// before left, so a seeded ride repeats.
class VRAutopilot final : public rv::InputEventSource {
 public:
  /// How near in z a car is "beside" the rider, units (half a long car and the rider's reach).
  static constexpr float carReach = 4.f;
  /// What the rider sees of the road ahead, units: coins and cans beyond are not aimed for.
  static constexpr float sightDistance = 160.f;
  /// How far ahead in time the rider plays its plans against the cars, s.
  static constexpr float planSeconds = 6.f;
  /// How near in x a car is in the rider's way, units (half a car and half the rider, and a little to spare).
  static constexpr float carHalfWidth = 1.6f;
  /// How fast a held key swings the rider's sideways speed, units/s².
  static constexpr float laneAccel = 7.f;
  /// What keeping to the lane chosen before is worth, in the plans' hundredths of a clear second.
  static constexpr float keepBonus = 30.f;

  explicit VRAutopilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// What is on the road as the rider sees it, relative to the rider: x and z of each object (units).
  struct Thing {
    float x = 0.f, z = 0.f;
    bool oncoming = false;  ///< a car driving towards the rider
  };
  struct View {
    float riderX = 0.f;
    float speed = 0.f;       ///< the rider's, units/s
    float lateral = 0.f;     ///< the rider's sideways speed, units/s (positive right)
    float trafficSpeed = 15.f;
    std::array<float, 4> laneX{26.f, 31.f, 36.f, 41.f};
    std::array<bool, 4> laneOncoming{true, true, false, false};  ///< lanes whose cars come towards the rider
    std::vector<Thing> cars, prizes;
    int lane = -1;  ///< the lane chosen the frame before, none at first
  };
  /// The lane to ride in: the one whose best plan stays clear of the cars longest, then the one chosen before, the
  /// most prizes and the nearest.
  static int chooseLane(const View& view);
  /// The key to hold towards `targetX`: −1 A, +1 D, 0 neither.
  static int keyFor(const View& view, float targetX);
  /// The same for a rider at `riderX` moving sideways at `lateral` (units/s).
  static int keyFor(float riderX, float lateral, float targetX);

 private:
  void look(View& view) const;

  rv::Engine& engine_;
  int held_ = 0;  // −1 A, +1 D
  View view_;     // kept between frames: its lists keep their storage
};

}  // namespace rivora
