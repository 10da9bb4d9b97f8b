// The cooked bike templates ride: they stand on their wheels, pull to speed 100 in about the bike table's time
// with the rear tyre gripping, run straight, turn without falling and brake to a stop.
//
// The ground is a flat mesh road (MeshRoad.h): a top-speed run needs kilometres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GameModule.h"
#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "bike/MeshRoad.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "platform/app/EngineModule.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

constexpr float TEMPLATE_DT = 0.02f;                                       // one frame, one fixed step
constexpr float ROAD_HALF_WIDTH = 400.f;                                   // m
constexpr float TEMPLATE_ROAD_START = -200.f, TEMPLATE_ROAD_END = 4200.f;  // m along z

/// Degrees in (−180, 180].
float signedAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

/// One cooked template on the road at the origin, facing +z, with the bike table's attributes at level 1 and the
/// AI driver switched off: the test writes the control values itself before every fixed step.
class Ride {
 public:
  Ride(const std::string& path, int motoID, bool ai)
      : store_(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir()) {
    rv::registerEngine(store_, registry_);
    registerGameComponents(registry_);
    engine_.setResources(&store_);
    engine_.setRegistry(&registry_);
    MotoData::init(store_);
    biketest::meshRoad(engine_, ROAD_HALF_WIDTH, TEMPLATE_ROAD_START, TEMPLATE_ROAD_END);
    const auto prefab = store_.load<rv::Prefab>(path);
    if (!prefab) {
      ADD_FAILURE() << path << " is not in " << rv::BuildInfo::cookedContentDir() << ": build the target cook_bikes";
      return;
    }
    bike_ = prefab->instantiate(engine_, registry_);
    if (!bike_) {
      ADD_FAILURE() << path << " does not instantiate";
      return;
    }
    control_ = bike_->getComponent<BikeControl>();
    if (auto* driver = bike_->getComponent<AIControl>()) driver->setEnabled(false);
    control_->setMotoAttribute(motoID, ai);
    engine_.frame(TEMPLATE_DT);
  }

  bool ok() const { return control_ != nullptr; }
  BikeControl& control() { return *control_; }
  rv::Transform& root() { return bike_->transform(); }
  rv::WheelCollider& wheel(int i) { return *control_->wheels[static_cast<std::size_t>(i)].collider; }
  float time() const { return static_cast<float>(steps_) * TEMPLATE_DT; }
  float pitch() { return signedAngle(root().eulerAngles().x); }
  float roll() { return signedAngle(root().eulerAngles().z); }
  float yaw() { return signedAngle(root().eulerAngles().y); }
  bool onBothWheels() { return wheel(0).isGrounded() && wheel(1).isGrounded(); }

  /// One fixed step with these control values.
  void drive(float accel, float steer = 0.f) {
    control_->setDriverInput({.steer = steer, .accel = accel});
    engine_.frame(TEMPLATE_DT);
    ++steps_;
  }
  void idle(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / TEMPLATE_DT)); ++i) drive(0.f);
  }
  /// Full throttle until `speed` (BikeControl units); false when it is not reached within `seconds`.
  bool reach(float speed, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / TEMPLATE_DT); ++i) {
      if (control_->speed >= speed) return true;
      drive(1.f);
    }
    return control_->speed >= speed;
  }

 private:
  rv::Engine engine_;
  rv::Resources store_;
  rv::ComponentRegistry registry_;
  rv::GameObject* bike_ = nullptr;
  BikeControl* control_ = nullptr;
  int steps_ = 0;
};

struct Bike {
  int id;  // 1..15
  bool ai;
  std::string path() const { return std::string(ai ? "moto_ai/moto" : "moto/moto") + std::to_string(id); }
  int motoID() const { return id - 1; }
};

void PrintTo(const Bike& b, std::ostream* out) { *out << b.path(); }

class BikeTemplateSlowTest : public ::testing::TestWithParam<Bike> {
 protected:
  void SetUp() override {
    savedPlayer_ = GlobalData::currentPlayerMotoID;
    savedLevel_ = GameData::motoLevel[0];
    GlobalData::currentPlayerMotoID = 0;
    GameData::motoLevel[0] = 1;  // the player's bike's upgrade level sets every bike's
  }
  void TearDown() override {
    GlobalData::currentPlayerMotoID = savedPlayer_;
    GameData::motoLevel[0] = savedLevel_;
    MotoData::reset();
  }

 private:
  int savedPlayer_ = 0, savedLevel_ = 1;
};

TEST_P(BikeTemplateSlowTest, SettlesOnItsWheelsAtRest) {
  const Bike b = GetParam();
  Ride r(b.path(), b.motoID(), b.ai);
  ASSERT_TRUE(r.ok());
  r.idle(3.f);
  // The template stands the axles where the loaded springs hold the root on the ground: nothing moves.
  EXPECT_NEAR(r.root().position().y, 0.f, 0.02f);
  EXPECT_NEAR(r.pitch(), 0.f, 0.5f);
  EXPECT_NEAR(r.roll(), 0.f, 0.1f);
  EXPECT_LT(r.control().speed, 0.3f);
  EXPECT_TRUE(r.onBothWheels());
  // The visible wheels sit on the road.
  const float radius = r.control().bikeWheels.setting.Radius;
  for (rv::Transform* w : {r.control().bikeWheels.wheels.wheelFront, r.control().bikeWheels.wheels.wheelBack})
    EXPECT_NEAR(w->position().y, radius, 0.02f) << w->gameObject().name();
}

TEST_P(BikeTemplateSlowTest, FullThrottlePullsToSpeed100InAboutTheTablesTimeAndRunsStraight) {
  const Bike b = GetParam();
  Ride r(b.path(), b.motoID(), b.ai);
  ASSERT_TRUE(r.ok());
  r.idle(1.f);
  const float start = r.time();
  const float target = MotoData::getCurrentMotoValue(b.motoID(), 1, 1);
  float time100 = -1.f, top = 0.f, worstSlip = 0.f, worstPitch = 0.f, worstRoll = 0.f, slowest = 1e9f;
  float lastSecond = 0.f;  // speed one second ago, to see that the bike never stalls on the way to 100
  int airborne = 0;
  while (r.time() - start < 45.f && r.root().position().z < TEMPLATE_ROAD_END - 300.f) {
    r.drive(1.f);
    const float t = r.time() - start;
    const float speed = r.control().speed;
    if (time100 < 0.f && speed >= 100.f) time100 = t;
    top = std::max(top, speed);
    rv::WheelHit hit;
    // The rear tyre stays on the grip side of its curve's peak (extremumSlip) once rolling.
    if (speed > 10.f && r.wheel(1).getGroundHit(hit)) worstSlip = std::max(worstSlip, hit.forwardSlip);
    if (!r.onBothWheels()) ++airborne;
    worstPitch = std::max(worstPitch, std::fabs(r.pitch()));
    worstRoll = std::max(worstRoll, std::fabs(r.roll()));
    const int step = static_cast<int>(std::lround(t / TEMPLATE_DT));
    if (time100 < 0.f && step % 50 == 0) {
      if (step >= 50) slowest = std::min(slowest, speed - lastSecond);
      lastSecond = speed;
    }
  }
  std::printf("[ figures  ] %s: speed 100 in %.2f s (table %.2f s), top speed %.1f (limit %.0f)\n", b.path().c_str(),
              time100, target, top, r.control().currentMaxSpeed);
  RecordProperty("timeTo100", std::to_string(time100));
  RecordProperty("topSpeed", std::to_string(top));

  ASSERT_GT(time100, 0.f) << "never reached speed 100; top speed " << top;
  EXPECT_NEAR(time100, target, 0.15f * target) << "time to speed 100 against the table's " << target << " s";
  EXPECT_GT(slowest, 5.f) << "speed units gained in the slowest second before 100: the drive stalled";
  EXPECT_LT(worstSlip, r.wheel(1).forwardFriction().extremumSlip) << "the rear wheel spun";
  EXPECT_LE(top, r.control().currentMaxSpeed + 3.f) << "ran past the speed limit";
  EXPECT_GE(top, 0.95f * r.control().currentMaxSpeed) << "short of the speed limit";
  EXPECT_EQ(airborne, 0);
  EXPECT_LT(worstPitch, 5.f);
  EXPECT_LT(worstRoll, 0.5f);
  EXPECT_LT(std::fabs(r.root().position().x), 0.5f) << "drifted sideways";
  EXPECT_LT(std::fabs(r.yaw()), 1.f) << "turned off its line";
}

TEST_P(BikeTemplateSlowTest, TurnsWithHalfSteerAtSpeed60WithoutFalling) {
  const Bike b = GetParam();
  Ride r(b.path(), b.motoID(), b.ai);
  ASSERT_TRUE(r.ok());
  r.idle(1.f);
  ASSERT_TRUE(r.reach(60.f, 15.f));
  const float startYaw = r.yaw();
  float turned = 0.f, previous = startYaw, lowestUp = 1.f, slowest = 1e9f, fastest = 0.f;
  int offGround = 0;
  constexpr int steps = 250;  // 5 s
  for (int i = 0; i < steps; ++i) {
    // Throttle held to keep speed 60 through the bend; a crack of throttle coasts (no engine braking).
    const float accel = std::clamp((60.f - r.control().speed) * 0.2f, 0.02f, 1.f);
    r.drive(accel, 0.5f);
    const float yaw = r.yaw();
    turned += signedAngle(yaw - previous);
    previous = yaw;
    lowestUp = std::min(lowestUp, r.root().up().y);
    if (!r.onBothWheels()) ++offGround;
    if (i >= 50) {
      slowest = std::min(slowest, r.control().speed);
      fastest = std::max(fastest, r.control().speed);
    }
  }
  std::printf("[ figures  ] %s: turned %.0f degrees in 5 s at speed %.0f..%.0f\n", b.path().c_str(), turned, slowest,
              fastest);
  EXPECT_GT(turned, 60.f) << "positive steer turns right";
  EXPECT_GT(lowestUp, 0.98f) << "tipped over";
  EXPECT_LT(offGround, steps / 20) << "steps with a wheel in the air";
  EXPECT_GT(slowest, 45.f);
  EXPECT_LT(fastest, 75.f);
  EXPECT_FALSE(r.control().crash);
  EXPECT_NEAR(r.root().position().y, 0.f, 0.05f);
}

TEST_P(BikeTemplateSlowTest, BrakingFrom100ComesToRestUpright) {
  const Bike b = GetParam();
  Ride r(b.path(), b.motoID(), b.ai);
  ASSERT_TRUE(r.ok());
  r.idle(1.f);
  ASSERT_TRUE(r.reach(100.f, 15.f));
  const rv::Vector3 from = r.root().position();
  const float start = r.time();
  float worstPitch = 0.f;
  // On the brakes until nearly stopped, then off them: held at a standstill the brake control selects reverse.
  while (r.control().speed > 0.3f && r.time() - start < 10.f) {
    r.drive(r.control().speed > 2.f ? -1.f : 0.f);
    worstPitch = std::max(worstPitch, std::fabs(r.pitch()));
  }
  const float seconds = r.time() - start;
  const float distance = (r.root().position() - from).magnitude();
  std::printf("[ figures  ] %s: from speed 100 to rest in %.1f m, %.2f s (table %.1f m)\n", b.path().c_str(), distance,
              seconds, MotoData::getCurrentMotoValue(b.motoID(), 3, 1));
  RecordProperty("stopDistance", std::to_string(distance));
  EXPECT_LT(seconds, 10.f) << "still rolling at speed " << r.control().speed;
  EXPECT_GT(distance, 20.f);
  EXPECT_LT(distance, 120.f);
  EXPECT_LT(worstPitch, 8.f) << "stood on its nose";
  // With the throttle closed it stays put, upright on both wheels.
  const rv::Vector3 stopped = r.root().position();
  r.idle(1.f);
  EXPECT_LT((r.root().position() - stopped).magnitude(), 0.1f);
  EXPECT_TRUE(r.onBothWheels());
  EXPECT_NEAR(r.roll(), 0.f, 0.5f);
  EXPECT_NEAR(r.pitch(), 0.f, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Bikes, BikeTemplateSlowTest,
                         ::testing::Values(Bike{1, false}, Bike{8, false}, Bike{15, false}, Bike{1, true},
                                           Bike{8, true}, Bike{15, true}),
                         [](const ::testing::TestParamInfo<Bike>& info) {
                           return (info.param.ai ? "ai_moto" : "moto") + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace rivora
