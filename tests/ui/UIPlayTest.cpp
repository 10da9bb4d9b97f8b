// The race HUD's control values: throttle, brake/reverse and steering from the buttons or the desktop axes, the
// bike reset and its reward video, and the buttons that talk to the race controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "race/GravityControl.h"
#include "services/ApiAds.h"
#include "ui/UIComponents.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

constexpr float STEP = 0.02f;  // a frame of one fixed step

// A HUD beside a race controller that has woken (so that it is the instance) but never starts: no race is built,
// and the test moves its start flag by hand. On-screen buttons and button steering unless a test says otherwise.
class UIPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    GlobalData::isGravityControl = false;  // steering buttons
    ApiAds::reset();
    GameController::isFreePlay = false;
    UIPlay::touchControls = true;
    engine.beginConstruction();
    controller = engine.createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    engine.endConstruction();
    ASSERT_EQ(GameController::instance, controller);
    hud = engine.createObject("UIPlay").addComponent<UIPlay>();
    hud->init();
  }
  void TearDown() override {
    UIPlay::touchControls = false;
    GameController::isFreePlay = false;
    GlobalData::reset();
    ApiAds::reset();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(STEP);
  }

  rv::Engine engine;
  GameController* controller = nullptr;
  UIPlay* hud = nullptr;
};

TEST_F(UIPlayTest, TheThrottleOpensOverAddSpeedTimeAndShutsAtOnceOnRelease) {
  controller->startRace = true;
  hud->addSpeed(true);
  steps(24);
  EXPECT_NEAR(UIPlay::speedRatio, 0.96f, 1e-4f);
  steps(1);
  EXPECT_NEAR(UIPlay::speedRatio, 1.f, 1e-5f) << "0.5 s to full throttle";
  steps(5);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 1.f) << "capped at 1";
  hud->addSpeed(false);
  steps(1);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 0.f) << "letting go shuts the throttle in one step";
  hud->addSpeed(true);
  steps(5);
  hud->addSpeed(false);
  steps(1);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 0.f) << "from part throttle too";
}

TEST_F(UIPlayTest, ReverseGoesToMinusOneAndStaysUntilItsButtonIsReleased) {
  controller->startRace = true;
  hud->addSpeed(true);
  steps(15);
  ASSERT_NEAR(UIPlay::speedRatio, 0.6f, 1e-4f);
  hud->reduceSpeed(true);
  steps(1);
  EXPECT_NEAR(UIPlay::speedRatio, 0.56f, 1e-4f) << "throttle and brake together go down";
  steps(40);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, -1.f) << "floored at full reverse";
  hud->addSpeed(false);
  steps(3);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, -1.f) << "releasing the throttle leaves the reverse";
  hud->reduceSpeed(false);
  steps(1);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 0.f);
}

TEST_F(UIPlayTest, AThrottleHeldBeforeTheStartOpensAtTheGreenLightOrAtOnceInFreeRide) {
  hud->addSpeed(true);
  EXPECT_FALSE(hud->isAddSpeed);
  steps(10);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 0.f) << "nothing before the start";
  controller->startRace = true;
  steps(1);
  EXPECT_TRUE(hud->isAddSpeed);
  EXPECT_NEAR(UIPlay::speedRatio, 0.04f, 1e-5f) << "the held button takes effect in the first step after the start";

  hud->addSpeed(false);
  controller->startRace = false;
  GameController::isFreePlay = true;
  hud->addSpeed(true);
  EXPECT_TRUE(hud->isAddSpeed) << "free ride has no start";
}

TEST_F(UIPlayTest, ThrottleRateFollowsAddSpeedTimeAndANearZeroTimeLeavesItShut) {
  struct Case {
    float addSpeedTime, acc;
  };
  for (const Case c : {Case{0.5f, 2.f}, Case{0.25f, 4.f}, Case{2.f, 0.5f}, Case{0.005f, 0.f}, Case{0.f, 0.f}}) {
    hud->addSpeedTime = c.addSpeedTime;
    hud->init();
    EXPECT_FLOAT_EQ(hud->acc, c.acc) << c.addSpeedTime;
  }
}

TEST_F(UIPlayTest, ButtonSteeringMovesAtMostSevenHundredthsPerStep) {
  struct Case {
    bool right;  // else the left button
    int steps;
    float expected;
  };
  const Case cases[] = {{true, 1, 0.07f}, {true, 5, 0.35f}, {true, 20, 1.f}, {false, 3, -0.21f}, {false, 20, -1.f}};
  for (const Case& c : cases) {
    UIPlay::directionRatio = 0.f;
    if (c.right)
      hud->OnRight(true);
    else
      hud->OnLeft(true);
    steps(c.steps);
    EXPECT_NEAR(UIPlay::directionRatio, c.expected, 1e-5f) << c.steps << " steps";
  }
  hud->OnLeft(false);
  steps(2);
  EXPECT_NEAR(UIPlay::directionRatio, -0.86f, 1e-5f) << "back towards the middle at the same rate";
}

TEST_F(UIPlayTest, TiltSteeringTakesTheTiltReadingOrNothingWithoutOne) {
  GlobalData::isGravityControl = true;
  hud->OnRight(true);
  steps(1);
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, 0.f) << "no tilt sensor in the scene: straight on, buttons ignored";

  engine.beginConstruction();
  GravityControl* tilt = engine.createObject("tilt").addComponent<GravityControl>();
  tilt->setEnabled(false);  // its reading is set by hand
  engine.endConstruction();
  tilt->inputRatio = -0.6f;
  steps(1);
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, -0.6f);
}

TEST_F(UIPlayTest, OnTheDesktopTheNamedAxesAndButtonsDriveAndTheOnScreenButtonsDoNot) {
  UIPlay::touchControls = false;
  rv::Input input;
  engine.setInput(&input);
  controller->startRace = true;
  hud->addSpeed(true);
  hud->OnLeft(true);
  auto frame = [&](std::vector<rv::InputEvent> events) {
    input.beginFrame(STEP);
    for (const rv::InputEvent& e : events) input.handle(e);
    input.endEvents();
    engine.frame(STEP);
  };
  frame({rv::InputEvent::keyDown(rv::Key::RightArrow), rv::InputEvent::keyDown(rv::Key::DownArrow),
         rv::InputEvent::keyDown(rv::Key::Space), rv::InputEvent::keyDown(rv::Key::LeftShift)});
  for (int i = 0; i < 4; ++i) frame({});
  EXPECT_GT(UIPlay::directionRatio, 0.f);
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, input.getAxis("Horizontal"));
  EXPECT_LT(UIPlay::speedRatio, 0.f);
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, input.getAxis("Vertical"));
  EXPECT_TRUE(UIPlay::isBrake);
  EXPECT_TRUE(UIPlay::isSifting);
  EXPECT_FALSE(UIPlay::isKopling);

  frame({rv::InputEvent::keyUp(rv::Key::Space), rv::InputEvent::keyUp(rv::Key::LeftShift),
         rv::InputEvent::keyDown(rv::Key::LeftControl)});
  EXPECT_FALSE(UIPlay::isBrake);
  EXPECT_FALSE(UIPlay::isSifting);
  EXPECT_TRUE(UIPlay::isKopling);
}

TEST_F(UIPlayTest, TheFirstBikeResetIsFreeAndLaterOnesCostAWatchedRewardVideo) {
  rv::LogCapture log;  // the bare bike reports its missing parts
  engine.beginConstruction();
  rv::GameObject& moto = engine.createObject("moto");
  BikeControl* bike = moto.addComponent<BikeControl>();
  bike->setEnabled(false);
  engine.endConstruction();
  bike->mWayPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}};
  bike->previousTargetCursor = 0;
  bike->currentTargetCursor = 1;
  hud->playerMoto = bike;
  auto crash = [&] {
    moto.transform().setPosition({5.f, 0.f, 5.f});
    bike->brake = false;
  };
  auto wasReset = [&] { return bike->brake && moto.transform().position().x == 0.f; };

  struct Case {
    bool ready, granted;
    bool reset;
    int count;
    int videos;
    const char* toast;  // null: none
  };
  const Case cases[] = {
      {true, true, true, 1, 0, nullptr},  // free: no advert asked for
      {false, false, false, 1, 0, "Reward ads not ready!"},
      {true, false, false, 1, 1, "Reward ads not complete!"},
      {true, true, true, 2, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ApiAds::desktopRewardReady = c.ready;
    ApiAds::desktopRewardGranted = c.granted;
    ApiAds::clearCalls();
    crash();
    hud->OnResPos();
    EXPECT_EQ(wasReset(), c.reset);
    EXPECT_EQ(hud->countClickResPos, c.count);
    const auto toasts = std::count_if(ApiAds::calls().begin(), ApiAds::calls().end(),
                                      [](const std::string& s) { return s.rfind("ShowToast", 0) == 0; });
    EXPECT_EQ(toasts, c.toast ? 1 : 0);
    if (c.toast) {
      EXPECT_EQ(ApiAds::countCalls(std::string("ShowToast ") + c.toast), 1);
    }
    EXPECT_EQ(ApiAds::countCalls("ShowRewardVideo"), c.videos);
  }
  hud->ResetCountResPos(0);
  crash();
  hud->OnResPos();
  EXPECT_TRUE(wasReset()) << "a restarted race has its free reset again";
}

TEST_F(UIPlayTest, CameraVisionAndPauseButtonsTalkToTheRaceController) {
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    hud->clickCameraSwitch();
    positions.push_back(controller->camSwitchPos);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 0, 1}));

  hud->switchVision(true);
  EXPECT_TRUE(controller->isSwitchVision);
  hud->switchVision(false);
  EXPECT_FALSE(controller->isSwitchVision);

  hud->pause();
  EXPECT_EQ(GlobalData::gameState, GameState::Pause);
  EXPECT_FALSE(hud->shown);
  EXPECT_FALSE(hud->gameObject().activeSelf()) << "the race controller hides the HUD";
  EXPECT_FALSE(hud->controlsEnabled);
}

TEST_F(UIPlayTest, ResetClearsTheControlsInARaceAndLeavesFreeRideAlone) {
  for (bool freeRide : {false, true}) {
    GameController::isFreePlay = freeRide;
    hud->isBtAddSpeedPressed = hud->isAddSpeed = hud->isReduceSpeed = true;
    UIPlay::speedRatio = 0.5f;
    UIPlay::directionRatio = -0.3f;
    UIPlay::isBrake = true;
    hud->hide();
    hud->reset();
    EXPECT_EQ(hud->isAddSpeed, freeRide) << freeRide;
    EXPECT_EQ(hud->isReduceSpeed, freeRide) << freeRide;
    EXPECT_EQ(UIPlay::speedRatio, freeRide ? 0.5f : 0.f) << freeRide;
    EXPECT_EQ(UIPlay::directionRatio, freeRide ? -0.3f : 0.f) << freeRide;
    EXPECT_EQ(UIPlay::isBrake, freeRide) << freeRide;
    EXPECT_EQ(hud->shown, !freeRide) << freeRide;
  }
}

TEST(UIPlayLife, ControlValuesAreClearedWhenTheHudComesAndGoes) {
  UIPlay::speedRatio = UIPlay::directionRatio = 0.7f;
  UIPlay::isBrake = UIPlay::isSifting = UIPlay::isKopling = true;
  auto cleared = [] {
    return UIPlay::speedRatio == 0.f && UIPlay::directionRatio == 0.f && !UIPlay::isBrake && !UIPlay::isSifting &&
           !UIPlay::isKopling;
  };
  rv::Engine engine;
  rv::GameObject& o = engine.createObject("UIPlay");
  UIPlay* hud = o.addComponent<UIPlay>();
  EXPECT_EQ(UIPlay::instance, hud);
  EXPECT_TRUE(cleared());
  UIPlay::speedRatio = 0.4f;
  UIPlay::isSifting = true;
  engine.destroy(&o);
  engine.frame(STEP);
  EXPECT_EQ(UIPlay::instance, nullptr);
  EXPECT_TRUE(cleared());
}

TEST(UIPlayLife, TheSceneSetsTheThrottleTimeAndRejectsANearZeroOne) {
  rv::Resources store{std::filesystem::path("/nonexistent/cooked"), std::filesystem::path("/nonexistent")};
  rv::registerDefaultLoaders(store);
  rv::ComponentRegistry registry;
  registerUIComponents(registry);
  rv::Engine engine;
  engine.setResources(&store);
  auto make = [&](const nlohmann::json& component) {
    const nlohmann::json root = {{"name", "UIPlay"}, {"components", nlohmann::json::array({component})}};
    rv::Prefab prefab(root, "hud.prefab.json", store);
    return prefab.instantiate(engine, registry);
  };
  rv::GameObject* o = make({{"type", "UIPlay"}, {"addSpeedTime", 0.8f}});
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(o->getComponent<UIPlay>()->addSpeedTime, 0.8f);
  EXPECT_FLOAT_EQ(o->getComponent<UIPlay>()->acc, 1.25f);

  rv::LogCapture log;
  make({{"type", "UIPlay"}, {"addSpeedTime", 0}});
  EXPECT_EQ(log.countContaining("/addSpeedTime: must be at least 0.01 s"), 1) << log.text();
}

}  // namespace
}  // namespace rivora
