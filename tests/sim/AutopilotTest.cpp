// The headless autopilot's driver input: steering at a point some way along the middle lane, and throttle, coast
// or brake by the lane's bend plan.
#include "sim/Autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace rivora {
namespace {

using V = rv::Vector3;

// A bike controller alone on an object (it builds no wheels without its nodes), with the lane given.
struct LaneBike {
  rv::LogCapture quiet;  // the bike without wheel nodes says it will not drive
  rv::Engine engine;
  BikeControl* bike = nullptr;
  explicit LaneBike(std::vector<V> lane) {
    bike = engine.createObject("moto").addComponent<BikeControl>();
    bike->progress.mWayPoints = std::move(lane);
    bike->progress.currentTargetCursor = 1;
    bike->progress.previousTargetCursor = 0;
  }
  void place(const V& at, float yaw = 0.f) {
    bike->transform().setPositionAndRotation(at, rv::Quaternion::euler(0.f, yaw, 0.f));
  }
};

std::vector<V> straight() {
  std::vector<V> out;
  for (int i = 0; i < 20; ++i) out.push_back({0.f, 0.f, 20.f * static_cast<float>(i)});
  return out;
}

TEST(AutopilotTest, ItSteersBackOntoTheLaneAndRidesAStraightFlatOut) {
  const struct {
    float x, yaw;
    int side;  // −1 left, 0 straight on, 1 right
  } cases[] = {{3.f, 0.f, -1}, {-3.f, 0.f, 1}, {0.f, 0.f, 0}, {0.f, 30.f, -1}, {0.f, -30.f, 1}};
  for (const auto& c : cases) {
    LaneBike b(straight());
    b.place({c.x, 0.f, 5.f}, c.yaw);
    b.bike->speed = 20.f;
    Autopilot pilot(b.engine);
    const BikeInput in = pilot.drive(*b.bike);
    EXPECT_EQ(in.steer < 0.f ? -1 : in.steer > 0.f ? 1 : 0, c.side) << "x " << c.x << " yaw " << c.yaw;
    EXPECT_GE(in.steer, -1.f);
    EXPECT_LE(in.steer, 1.f);
    EXPECT_EQ(in.accel, 1.f);
    EXPECT_FALSE(in.brake);
    EXPECT_FALSE(in.shift);
  }
}

TEST(AutopilotTest, OverTheBendPlanItCoastsAndWellOverItBrakes) {
  // A lane round a circle of 20 m, ridden anticlockwise from the bike's point of view: every point the same bend.
  std::vector<V> circle;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * rv::MathUtil::PI * 2.f / 24.f;
    circle.push_back({20.f * std::cos(a), 0.f, 20.f * std::sin(a)});
  }
  const float bend = std::sqrt(Autopilot::lateralGrip * 20.f) * BikeControl::speedPerMetrePerSecond;
  const struct {
    float speed, accel;
  } cases[] = {{bend - 5.f, 1.f}, {bend + 4.f, 0.f}, {bend + 12.f, -1.f}};
  for (const auto& c : cases) {
    LaneBike b(circle);
    b.place(circle[0] + (circle[1] - circle[0]) * 0.5f);
    b.bike->speed = c.speed;
    Autopilot pilot(b.engine);
    EXPECT_EQ(pilot.drive(*b.bike).accel, c.accel) << "speed " << c.speed << " against " << bend;
  }
}

TEST(AutopilotTest, WithoutALaneItLetsGo) {
  LaneBike b({{0.f, 0.f, 0.f}});
  b.bike->speed = 50.f;
  Autopilot pilot(b.engine);
  const BikeInput in = pilot.drive(*b.bike);
  EXPECT_EQ(in.steer, 0.f);
  EXPECT_EQ(in.accel, 0.f);
}

}  // namespace
}  // namespace rivora
