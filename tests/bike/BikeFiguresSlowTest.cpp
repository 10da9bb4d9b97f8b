// The garage's figures are what the bikes do. Ridden on the keyboard (W, then S) through the HUD as on the desktop
// and timed by the development overlay, the cooked player bikes reach speed 100 in the bike table's time, run up to
// their speed limit and stop from speed 100 in the table's brake distance, in less road the better the brakes, and
// never in less than their tyres' grip allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/TempCountTime.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

constexpr float DT = 0.02f;                               // one frame, one fixed step
constexpr float ROAD_START = -100.f, ROAD_END = 12000.f;  // m along z
constexpr float BRAKING_ROOM = 800.f;                     // m of road kept for the stop from top speed
constexpr float GRAVITY = 9.81f;                          // m/s²

/// Hands the HUD's control values to the bike every physics step, as the player's bike manager does in a race.
class HudRider : public rv::Behaviour<HudRider> {
 public:
  static constexpr int executionPriority = 95;  // after the HUD (60), before the bike (100)
  BikeControl* bike = nullptr;
  void fixedUpdate() override {
    bike->setDriverInput({.steer = UIPlay::directionRatio, .accel = UIPlay::speedRatio, .brake = UIPlay::isBrake});
  }
};

struct Figures {
  int bike = 0, level = 0;
  float tableTime = 0.f, time100 = 0.f;    // s
  float limit = 0.f, top = 0.f;            // BikeControl speed
  float tableBrake = 0.f, brakeDis = 0.f;  // m
  float brakeTime = 0.f;                   // s
  float tyreLimit = 0.f;                   // m: the shortest stop the front and rear tyres' peak grip allows
  float worstPitch = 0.f;                  // degrees while braking
};

/// The cooked player template of bike `id` (1..15) at upgrade `level`, named as the race names the player's bike,
/// on a long straight road with the HUD, the overlay and a keyboard the test presses.
class KeyboardRide {
 public:
  KeyboardRide(int id, int level)
      : store_(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir()) {
    rv::registerEngine(store_, registry_);
    registerGameComponents(registry_);
    engine_.setResources(&store_);
    engine_.setRegistry(&registry_);
    engine_.setInput(&input_);
    engine_.setExecutionOrder<UIPlay>(UIPlay::executionPriority);
    engine_.setExecutionOrder<HudRider>(HudRider::executionPriority);
    engine_.onInput = [this] {
      input_.beginFrame(engine_.time().unscaledDeltaTime);
      for (const rv::InputEvent& e : pending_) input_.handle(e);
      pending_.clear();
      input_.endEvents();
    };
    MotoData::init(store_);
    biketest::meshRoad(engine_, 50.f, ROAD_START, ROAD_END);
    GlobalData::currentPlayerMotoID = id - 1;
    GameData::motoLevel[static_cast<std::size_t>(id - 1)] = level;

    const std::string path = "moto/moto" + std::to_string(id);
    const auto prefab = store_.load<rv::Prefab>(path);
    if (!prefab) {
      ADD_FAILURE() << path << " is not in " << rv::BuildInfo::cookedContentDir() << ": build the target cook_bikes";
      return;
    }
    rv::GameObject* moto = prefab->instantiate(engine_, registry_);
    if (!moto) {
      ADD_FAILURE() << path << " does not instantiate";
      return;
    }
    moto->setName("playerMoto");
    bike_ = moto->getComponent<BikeControl>();
    if (auto* driver = moto->getComponent<AIControl>()) driver->setEnabled(false);
    bike_->setMotoAttribute(id - 1, false);
    moto->addComponent<HudRider>()->bike = bike_;
    engine_.createObject("hud").addComponent<UIPlay>();
    overlay_ = engine_.createObject("overlay").addComponent<TempCountTime>();
  }

  bool ok() const { return bike_ != nullptr; }
  BikeControl& bike() { return *bike_; }
  const TempCountTime& overlay() const { return *overlay_; }
  rv::Transform& root() { return bike_->transform(); }
  void press(rv::Key k) { pending_.push_back(rv::InputEvent::keyDown(k)); }
  void release(rv::Key k) { pending_.push_back(rv::InputEvent::keyUp(k)); }
  void frame() { engine_.frame(DT); }
  float pitch() {
    float a = std::fmod(root().eulerAngles().x, 360.f);
    return a > 180.f ? a - 360.f : a;
  }

 private:
  rv::Engine engine_;
  rv::Resources store_;
  rv::ComponentRegistry registry_;
  rv::Input input_;
  std::vector<rv::InputEvent> pending_;
  BikeControl* bike_ = nullptr;
  TempCountTime* overlay_ = nullptr;
};

/// m: the shortest stop from `from` to `to` (BikeControl speeds) with both tyres at their curve's peak grip the whole
/// way. The ground's push on the body's weight slows the body and the spin of both wheels (each ½ · wheel mass).
float tyreLimit(const BikeControl& bike, float from, float to) {
  float peak = 0.f, spinMass = 0.f;
  for (const auto& w : bike.wheels) {
    const rv::WheelFrictionCurve& c = w.collider->forwardFriction();
    peak = std::max(peak, std::max(c.extremumValue, c.asymptoteValue) * bike.bikeSetting.stiffness);
    spinMass += 0.5f * w.collider->mass();
  }
  const float mass = bike.myRigidbody->mass();
  const float v0 = from / BikeControl::speedPerMetrePerSecond, v1 = to / BikeControl::speedPerMetrePerSecond;
  return (mass + spinMass) / mass * (v0 * v0 - v1 * v1) / (2.f * peak * GRAVITY);
}

/// W from rest until the speed stops rising, then S until the overlay has timed the stop.
Figures ride(int id, int level) {
  Figures f;
  f.bike = id;
  f.level = level;
  KeyboardRide r(id, level);
  if (!r.ok()) return f;
  f.tableTime = MotoData::getCurrentMotoValue(id - 1, 1, level);
  f.tableBrake = MotoData::getCurrentMotoValue(id - 1, 3, level);
  f.limit = r.bike().currentMaxSpeed;
  for (int i = 0; i < 50; ++i) r.frame();  // settle on the springs

  r.press(rv::Key::W);
  float mark = 0.f, lastRise = 0.f;  // the speed last 0.5 above the one before, and when (s since W went down)
  for (int i = 0; i < 6000 && r.root().position().z < ROAD_END - BRAKING_ROOM; ++i) {
    r.frame();
    const float t = static_cast<float>(i) * DT;
    f.top = std::max(f.top, r.bike().speed);
    if (f.top > mark + 0.5f) {
      mark = f.top;
      lastRise = t;
    }
    if (t - lastRise > 5.f) break;  // at its top speed
  }
  f.time100 = r.overlay().addSpeedTime;

  r.release(rv::Key::W);
  r.press(rv::Key::S);
  for (int i = 0; i < 1500; ++i) {
    r.frame();
    f.worstPitch = std::max(f.worstPitch, std::fabs(r.pitch()));
    if (r.overlay().brakeDis > 0.f && !r.overlay().isBrake) break;
  }
  r.release(rv::Key::S);
  r.frame();
  f.brakeDis = r.overlay().brakeDis;
  f.brakeTime = r.overlay().brakeTime;

  f.tyreLimit = tyreLimit(r.bike(), TempCountTime::targetSpeed - TempCountTime::restSpeed, TempCountTime::restSpeed);
  return f;
}

class BikeFiguresSlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPlayer_ = GlobalData::currentPlayerMotoID;
    savedLevels_ = GameData::motoLevel;
  }
  void TearDown() override {
    GlobalData::currentPlayerMotoID = savedPlayer_;
    GameData::motoLevel = savedLevels_;
    MotoData::reset();
  }

 private:
  int savedPlayer_ = 0;
  decltype(GameData::motoLevel) savedLevels_{};
};

TEST_F(BikeFiguresSlowTest, KeyboardRidesMatchTheBikeTable) {
  struct Case {
    int bike, level;
  };
  // Worst brakes first: the table's brake distance falls down this list.
  const Case cases[] = {{1, 1}, {1, 6}, {8, 1}, {8, 6}, {15, 1}, {15, 6}};
  std::vector<Figures> all;
  for (const Case& c : cases) all.push_back(ride(c.bike, c.level));

  std::printf("[ figures  ] bike level | 0-100 s  table  | top    limit | 100-0 m  table  tyre  | 100-0 s | pitch\n");
  for (const Figures& f : all)
    std::printf("[ figures  ] moto%-2d  %d   | %5.2f   %5.2f  | %5.1f  %5.1f | %5.1f    %5.1f  %5.1f | %5.2f   | %4.1f\n",
                f.bike, f.level, f.time100, f.tableTime, f.top, f.limit, f.brakeDis, f.tableBrake, f.tyreLimit,
                f.brakeTime, f.worstPitch);

  for (std::size_t i = 0; i < all.size(); ++i) {
    const Figures& f = all[i];
    const std::string which = "moto" + std::to_string(f.bike) + " level " + std::to_string(f.level);
    EXPECT_GT(f.time100, 0.f) << which << ": never timed to speed 100";
    EXPECT_NEAR(f.time100, f.tableTime, 0.15f * f.tableTime) << which << ": 0 to 100 against the table";
    EXPECT_GE(f.top, 0.95f * f.limit) << which << ": short of the speed limit";
    EXPECT_LE(f.top, f.limit + 3.f) << which << ": past the speed limit";
    EXPECT_GT(f.brakeDis, 0.f) << which << ": the stop was never timed";
    EXPECT_NEAR(f.brakeDis, f.tableBrake, 0.15f * f.tableBrake) << which << ": 100 to 0 against the table";
    EXPECT_GE(f.brakeDis, f.tyreLimit) << which << ": stopped shorter than its tyres can";
    EXPECT_LT(f.worstPitch, 8.f) << which << ": stood on its nose";
    if (i > 0) {
      ASSERT_LT(f.tableBrake, all[i - 1].tableBrake) << "the cases are in the table's order";
      EXPECT_LT(f.brakeDis, all[i - 1].brakeDis) << which << " stops in no less road than the bike before";
    }
  }
}

TEST_F(BikeFiguresSlowTest, EveryBrakeDistanceInTheTableIsAStopTheTyresCanMake) {
  for (int id = 1; id <= MotoData::motoCount; ++id) {
    KeyboardRide r(id, 1);
    ASSERT_TRUE(r.ok());
    const float limit = tyreLimit(r.bike(), TempCountTime::targetSpeed, 0.f);
    for (int level = 1; level <= MotoData::levelCount; ++level)
      EXPECT_GE(MotoData::getCurrentMotoValue(id - 1, 3, level), limit)
          << "moto" << id << " level " << level << ": its tyres need " << limit << " m from speed 100";
  }
}

}  // namespace
}  // namespace rivora
