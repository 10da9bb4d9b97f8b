// Free ride's pickups and movers as the bike's collision handling meets them: coins and diamonds credit the wallet
// once, a rack's coins exist only inside its zone, and traffic knocks the rider off from 40 up.
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "race/CoinCollectorFreePlay.h"
#include "race/CoinController.h"
#include "race/CoinRackController.h"
#include "race/GameController.h"
#include "race/MotoCollider.h"
#include "race/PathMover.h"
#include "race/RaceListener.h"

namespace rivora {
namespace {

// Length of a simulated step in seconds; the spin test computes its expected angle from the same
// value.
constexpr float PICKUP_DT = 0.02f;

// The least a traffic mover needs. Its own speed is a constant 30, so the crash cases below differ
// by the bike's speed and by what was hit.
class Car : public rv::Behaviour<Car>, public PathMover {
 public:
  float moverSpeed() const override { return 30.f; }
};

// Counts the pickup notifications, so a test can tell a pickup that was announced twice from one
// that paid twice.
class PickupCounter : public RaceListener {
 public:
  int coins = 0, diamonds = 0;
  // The conditional yields the counter itself, not a copy, so the increment lands on the chosen
  // member.
  void pickupCollected(bool diamond) override { ++(diamond ? diamonds : coins); }
};

class FreeRidePickupsTest : public ::testing::Test {
 protected:
  // Balances, play mode and listeners are static and shared by the whole test program, so they are
  // put into a known state before the bike is built: 1000 money, 5 gold, free ride on.
  void SetUp() override {
    GlobalData::reset();
    GameData::attach(nullptr, nullptr);
    GameData::currentMoney = 1000;
    GameData::currentGold = 5;
    GameController::isFreePlay = true;
    RaceListener::add(counter);
    rv::LogCapture quiet;
    rv::GameObject& moto = engine.createObject("moto");
    moto.setLayer(rv::Layers::PlayerMoto);
    control = moto.addComponent<BikeControl>();
    collider = moto.addComponent<MotoCollider>();
    // Wired by hand, because the bike here is bare and the collision handler works on this
    // control.
    collider->motoCtrl = control;
  }
  // The counter is a member of the fixture, so it must leave the static listener list before the
  // fixture is destroyed; the free-ride flag is cleared so that later tests do not inherit it.
  void TearDown() override {
    RaceListener::remove(counter);
    GameController::isFreePlay = false;
    GameData::reset();
    GlobalData::reset();
  }

  // A pickup as the map places one: the coin object, its trigger child tagged `tag` with the CoinController.
  rv::Collider& pickup(const char* tag, int worth, rv::Transform* under = nullptr) {
    // Returns the trigger's collider, which is what a bike would touch; the coin object itself is
    // its transform's parent. With `under` null the coin stays without a parent.
    rv::GameObject& coin = engine.createObject("coin");
    if (under) coin.transform().setParent(under, false);
    rv::GameObject& t = engine.createObject("trigger");
    t.transform().setParent(&coin.transform(), false);
    t.setTag(tag);
    auto* box = t.addComponent<rv::BoxCollider>();
    box->setTrigger(true);
    t.addComponent<CoinController>()->muchCoin = worth;
    return *box;
  }
  void frame() {
    rv::LogCapture quiet;
    engine.frame(PICKUP_DT);
  }

  rv::Engine engine;
  PickupCounter counter;
  BikeControl* control = nullptr;
  MotoCollider* collider = nullptr;
};

// The trigger callbacks are called directly, so no physics step or overlap of shapes is involved.
TEST_F(FreeRidePickupsTest, ACoinPaysMoneyAndADiamondGoldOnceEachAndBothLeaveTheMap) {
  rv::Collider& coin = pickup("Coin", 50);
  rv::Collider& diamond = pickup("Diamond", 2);
  // Fetched before the pickup is collected, while the trigger is certainly still attached to its
  // parent.
  rv::GameObject* coinObject = &coin.transform().parent()->gameObject();
  collider->onTriggerEnter(coin);
  collider->onTriggerEnter(coin);  // a second collider of the bike in the same step
  collider->onTriggerEnter(diamond);
  // 1000 + 50: the second touch adds nothing, or this would be 1100. The diamond goes to the other
  // balance, 5 + 2 = 7.
  EXPECT_EQ(GameData::currentMoney, 1050);
  EXPECT_EQ(GameData::currentGold, 7);
  EXPECT_EQ(counter.coins, 1);
  EXPECT_EQ(counter.diamonds, 1);
  EXPECT_TRUE(coinObject->destroyed()) << "the coin with its label goes, not just its trigger";
}

// Two pickups, each with one condition broken: the first has the wrong tag during free ride, the
// second has the right tag outside it.
TEST_F(FreeRidePickupsTest, PickupsCountOnlyInFreeRideAndOnlyWithTheirTagAndController) {
  rv::Collider& untagged = pickup("Untagged", 50);
  collider->onTriggerEnter(untagged);
  GameController::isFreePlay = false;
  rv::Collider& inRace = pickup("Coin", 50);
  collider->onTriggerEnter(inRace);
  EXPECT_EQ(GameData::currentMoney, 1000);
  EXPECT_EQ(counter.coins, 0);
}

TEST_F(FreeRidePickupsTest, ARacksCoinsExistOnlyInsideItsZoneAndCollectedOnesStayGone) {
  rv::GameObject& rackRoot = engine.createObject("rack");
  auto* rack = rackRoot.addComponent<CoinRackController>();
  rv::GameObject& coins = engine.createObject("coins");
  coins.transform().setParent(&rackRoot.transform(), false);
  // The rack is told which object holds its coins; they are the children that `shown` counts.
  rack->coinRack = &coins;
  auto trigger = [&](const char* name) -> rv::Collider& {
    rv::GameObject& t = engine.createObject(name);
    t.transform().setParent(&rackRoot.transform(), false);
    auto* box = t.addComponent<rv::BoxCollider>();
    box->setTrigger(true);
    return *box;
  };
  rv::Collider& enter = trigger("CollidEnterCoinRack");
  rv::Collider& leave = trigger("CollidOutrCoinRack");
  rack->collidEnter = {&enter.gameObject()};
  rack->collidOut = {&leave.gameObject()};
  // Kept by reference because this one is collected later, while the second coin is there to come
  // back.
  rv::Collider& first = pickup("Coin", 10, &coins.transform());
  pickup("Coin", 10, &coins.transform());
  // Puts the rack into its outside state: coins hidden, entry trigger active, exit trigger
  // inactive.
  rack->SetOnEnter(false);  // as the map starts: outside
  frame();
  // Looks at each coin's own active flag, not its parent's, so the rack has to switch the coins
  // themselves. Destroyed coins are left out even if they are still listed as children.
  auto shown = [&] {
    int n = 0;
    for (rv::Transform* c : coins.transform().children())
      n += c->gameObject().activeSelf() && !c->gameObject().destroyed();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(enter.gameObject().activeSelf());
  EXPECT_FALSE(leave.gameObject().activeSelf());

  // Goes through the bike's collision handler, the same entry point as for coins, which passes the
  // zone change on to the rack.
  collider->onTriggerEnter(enter);
  EXPECT_EQ(shown(), 2);
  EXPECT_FALSE(enter.gameObject().activeSelf()) << "the entry trigger is swapped for the exit trigger";
  EXPECT_TRUE(leave.gameObject().activeSelf());
  collider->onTriggerEnter(first);
  // Gives the engine a frame to finish the removal before the rack is left and entered again.
  frame();
  EXPECT_EQ(GameData::currentMoney, 1010);

  collider->onTriggerEnter(leave);
  EXPECT_EQ(shown(), 0);
  collider->onTriggerEnter(enter);
  // Entering again must reactivate what was hidden without reviving what was collected: 2 coins -
  // 1 collected = 1.
  EXPECT_EQ(shown(), 1) << "the coin not collected comes back; the collected one does not";
}

TEST_F(FreeRidePickupsTest, HittingATrafficMoverCrashesFrom40Up) {
  rv::GameObject& car = engine.createObject("car");
  car.setLayer(rv::Layers::Moto);
  car.addComponent<Car>();
  // It carries no mover of its own, so the crash case at 40 passes only if the mover is found
  // through the parents.
  rv::GameObject& bumper = engine.createObject("bumper");  // a collider below the mover's root
  bumper.setLayer(rv::Layers::Moto);
  bumper.transform().setParent(&car.transform(), false);
  // Shares the layer with the car, which shows that the layer alone does not cause a crash.
  rv::GameObject& parked = engine.createObject("parkedBike");  // on a bike's layer but moved by nobody
  parked.setLayer(rv::Layers::Moto);
  struct Case {
    const char* what;
    rv::GameObject* other;
    float speed;
    bool crashes;
  };
  // The limit includes 40 itself: 39.9 leaves the rider on and 40 does not. The plain bike is hit
  // at that same speed to show that a mover is needed too.
  const Case cases[] = {{"car at 39.9", &car, 39.9f, false},    {"car at 40", &car, 40.f, true},
                        {"its bumper at 40", &bumper, 40.f, true}, {"car at 120", &car, 120.f, true},
                        {"a plain bike at 40", &parked, 40.f, false}};
  rv::LogCapture quiet;
  for (const Case& c : cases) {
    // State is restored before every hit. Without it the flag set by the car at 120 would still be
    // true when the plain bike, which expects false, is tried.
    control->crash = false;
    control->setEnabled(true);
    control->speed = c.speed;
    // The hit names just the other object; speed comes from the bike's control and not from the
    // collision.
    rv::Collision hit;
    hit.gameObject = c.other;
    collider->onCollisionEnter(hit);
    EXPECT_EQ(control->crash, c.crashes) << c.what;
  }
}

TEST_F(FreeRidePickupsTest, CoinsSpinAboutTheVerticalAxis) {
  rv::Collider& coin = pickup("Coin", 1);
  auto* spin = coin.gameObject().getComponent<CoinController>();
  const float start = coin.transform().eulerAngles().y;
  frame();
  // Taken as a difference of angles, so a turn that crosses from 360 to 0 does not read as a huge
  // step backwards.
  const float step = rv::MathUtil::deltaAngle(start, coin.transform().eulerAngles().y);
  // The rotation follows a target rotSpeed × dt ahead by dt × damping of the way.
  EXPECT_NEAR(step, spin->rotSpeed * PICKUP_DT * PICKUP_DT * spin->damping, 0.05f);
  EXPECT_NEAR(coin.transform().eulerAngles().x, 0.f, 1e-3f);
}

// The collector has its own trigger handler, separate from the bike's: it hides a coin by
// deactivating the parent object, passes over diamonds and leaves the wallet alone.
TEST_F(FreeRidePickupsTest, ACollectorTakesCoinsButNothingElse) {
  rv::GameObject& holder = engine.createObject("collector");
  auto* box = holder.addComponent<rv::BoxCollider>();
  box->setTrigger(true);
  auto* collector = holder.addComponent<CoinCollectorFreePlay>();
  rv::Collider& coin = pickup("Coin", 1);
  rv::Collider& diamond = pickup("Diamond", 1);
  collector->onTriggerEnter(coin);
  collector->onTriggerEnter(diamond);
  // Checked on the parent, since the trigger is just a child of the coin that has to vanish.
  EXPECT_FALSE(coin.transform().parent()->gameObject().activeSelf());
  EXPECT_TRUE(diamond.transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(GameData::currentMoney, 1000) << "the collector credits nothing";
}

}  // namespace
}  // namespace rivora
