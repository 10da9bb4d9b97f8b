// The race HUD's control values: throttle, brake/reverse and steering from the buttons, the desktop axes or the
// tilt, the bike reset and its reward video, the buttons that talk to the race controller, and the panel's controls
// under several fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "bike/BikeInput.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TurtorialStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputEventSource.h"
#include "platform/app/Application.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "race/GravityControl.h"
#include "race/MotoManager.h"
#include "services/ApiAds.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/UIComponents.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIJoyStick.h"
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

TEST_F(UIPlayTest, ThrottleAndBrakePressesReachATutorialWhileTheirFlagsAreClear) {
  // The race scene has no tutorial of its own; one registered for the scene hears the presses.
  struct Heard : TurtorialStatus {
    int clicks = 0;
    bool inTurtorial() const override { return true; }
    void onButtonClick() override { ++clicks; }
  } heard;
  TurtorialStatus::current = &heard;
  struct Case {
    int throttleFlag, brakeFlag;  // GameData::hasPassTutorial[3] and [7]
    bool freeRide;
    int clicks;
  };
  for (const Case c : {Case{0, 0, false, 2}, Case{1, 0, false, 1}, Case{0, 1, false, 1}, Case{1, 1, false, 0},
                       Case{0, 0, true, 0}}) {
    SCOPED_TRACE(c.throttleFlag * 10 + c.brakeFlag + (c.freeRide ? 100 : 0));
    heard.clicks = 0;
    GameData::hasPassTutorial[3] = c.throttleFlag == 1;
    GameData::hasPassTutorial[7] = c.brakeFlag == 1;
    GameController::isFreePlay = c.freeRide;
    hud->addSpeed(true);
    hud->addSpeed(false);
    hud->reduceSpeed(true);
    hud->reduceSpeed(false);
    EXPECT_EQ(heard.clicks, c.clicks) << "presses only; releases are not reported";
  }
  GameController::isFreePlay = false;
  GameData::hasPassTutorial[3] = GameData::hasPassTutorial[7] = false;
  TurtorialStatus::current = nullptr;
  // Without one the presses carry on as ever.
  controller->startRace = true;
  hud->addSpeed(true);
  EXPECT_TRUE(hud->isAddSpeed);
  hud->addSpeed(false);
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

TEST_F(UIPlayTest, ButtonSteeringEasesLikeTheKeys) {
  hud->keySteerBuildTime = 0.3f;
  hud->keySteerReturnTime = 0.1f;
  struct Case {
    bool right;  // else the left button
    int steps;
    float expected;  // at rest the buttons reach full lock
  };
  const Case cases[] = {{true, 1, STEP / 0.3f}, {true, 5, 5 * STEP / 0.3f}, {true, 20, 1.f}, {false, 20, -1.f}};
  for (const Case& c : cases) {
    hud->keySteer = 0.f;
    if (c.right)
      hud->OnRight(true);
    else
      hud->OnLeft(true);
    steps(c.steps);
    EXPECT_NEAR(UIPlay::directionRatio, c.expected, 1e-5f) << c.steps << " steps";
  }
  hud->OnLeft(false);
  steps(2);
  EXPECT_NEAR(UIPlay::directionRatio, -1.f + 2 * STEP / 0.1f, 1e-5f) << "back towards the middle, faster";
  steps(4);
  EXPECT_EQ(UIPlay::directionRatio, 0.f);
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
  EXPECT_GT(UIPlay::directionRatio, 0.f) << "the keys steer, eased by the HUD";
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

TEST_F(UIPlayTest, KeySteeringBuildsUpWhileHeldAndReturnsToTheMiddleWhenLetGo) {
  UIPlay::touchControls = false;
  rv::Input input;
  engine.setInput(&input);
  auto frame = [&](std::vector<rv::InputEvent> events) {
    input.beginFrame(STEP);
    for (const rv::InputEvent& e : events) input.handle(e);
    input.endEvents();
    engine.frame(STEP);
  };
  hud->keySteerBuildTime = 0.3f;
  hud->keySteerReturnTime = 0.1f;
  // No bike: at rest the keys reach full lock.
  frame({rv::InputEvent::keyDown(rv::Key::RightArrow)});
  EXPECT_NEAR(UIPlay::directionRatio, STEP / 0.3f, 1e-4f) << "one step of the build-up, not full lock";
  for (int i = 0; i < 4; ++i) frame({});
  EXPECT_NEAR(UIPlay::directionRatio, 5 * STEP / 0.3f, 1e-4f) << "building up while held";
  for (int i = 0; i < 20; ++i) frame({});
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, 1.f) << "held long enough: full lock at rest";
  frame({rv::InputEvent::keyUp(rv::Key::RightArrow)});
  EXPECT_NEAR(UIPlay::directionRatio, 1.f - STEP / 0.1f, 1e-4f) << "let go: back towards the middle, faster";
  for (int i = 0; i < 5; ++i) frame({});
  EXPECT_EQ(UIPlay::directionRatio, 0.f) << "in the middle just after the return time";
  for (int i = 0; i < 20; ++i) frame({rv::InputEvent::keyDown(rv::Key::LeftArrow)});
  frame({rv::InputEvent::keyDown(rv::Key::RightArrow), rv::InputEvent::keyUp(rv::Key::LeftArrow)});
  EXPECT_NEAR(UIPlay::directionRatio, -1.f + STEP / 0.1f, 1e-4f) << "the other key first returns to the middle";
}

TEST_F(UIPlayTest, TheKeysReachShrinksWithSpeedAboveTheReachSpeed) {
  hud->keySteerReachSpeed = 20.f;
  hud->keySteerMinReach = 0.1f;
  struct Case {
    float metresPerSecond;
    float reach;
  };
  const Case cases[] = {{0.f, 1.f}, {20.f, 1.f}, {40.f, 0.5f}, {80.f, 0.25f}, {400.f, 0.1f}, {-40.f, 0.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(hud->keySteerReach(c.metresPerSecond * BikeControl::speedPerMetrePerSecond), c.reach, 1e-5f)
        << c.metresPerSecond << " m/s";
}

TEST_F(UIPlayTest, EachStepWritesThePlayersDriverInputWithTheSteeringThroughTheRacesCurve) {
  controller->joyControlCurve = rv::AnimationCurve({{-1.f, -0.5f, 0.5f, 0.5f}, {1.f, 0.5f, 0.5f, 0.5f}});
  controller->startRace = true;
  hud->OnRight(true);
  hud->addSpeed(true);
  hud->OnShifting(true);
  steps(30);
  const BikeInput& in = MotoManager::playerInput;
  ASSERT_FLOAT_EQ(UIPlay::directionRatio, 1.f);
  EXPECT_FLOAT_EQ(in.steer, 0.5f) << "the joystick curve at full right";
  EXPECT_FLOAT_EQ(in.accel, UIPlay::speedRatio);
  EXPECT_FLOAT_EQ(in.accel, 1.f);
  EXPECT_TRUE(in.shift);
  EXPECT_FALSE(in.brake);
  EXPECT_FALSE(in.brakeInForwardGear);

  hud->reduceSpeed(true);
  steps(1);
  EXPECT_TRUE(MotoManager::playerInput.brakeInForwardGear) << "the brake/reverse button, for the bike's gear to decide";
  EXPECT_LT(MotoManager::playerInput.accel, 1.f);

  engine.destroy(&hud->gameObject());
  steps(1);
  EXPECT_EQ(MotoManager::playerInput.accel, 0.f) << "a HUD that goes leaves the bike at rest";
  EXPECT_FALSE(MotoManager::playerInput.brakeInForwardGear);
  EXPECT_FALSE(MotoManager::playerInput.shift);
}

TEST_F(UIPlayTest, TheFirstBikeResetIsFreeAndLaterOnesCostAWatchedRewardVideo) {
  rv::LogCapture log;  // the bare bike reports its missing parts
  engine.beginConstruction();
  rv::GameObject& moto = engine.createObject("moto");
  BikeControl* bike = moto.addComponent<BikeControl>();
  bike->setEnabled(false);
  engine.endConstruction();
  bike->progress.mWayPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}};
  bike->progress.previousTargetCursor = 0;
  bike->progress.currentTargetCursor = 1;
  hud->playerMoto = bike;
  auto crash = [&] {
    moto.transform().setPosition({5.f, 0.f, 5.f});
    bike->setDriverInput({});
  };
  auto wasReset = [&] { return bike->driverInput().brake && moto.transform().position().x == 0.f; };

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

TEST_F(UIPlayTest, ARewardVideoAnsweringLateResetsOnlyTheRaceItWasWatchedFor) {
  rv::LogCapture log;  // the bare bike reports its missing parts
  engine.beginConstruction();
  BikeControl* bike = engine.createObject("moto").addComponent<BikeControl>();
  bike->setEnabled(false);
  engine.endConstruction();
  bike->progress.mWayPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}};
  bike->progress.previousTargetCursor = 0;
  bike->progress.currentTargetCursor = 1;
  hud->playerMoto = bike;
  hud->ResetCountResPos(1);  // the free reset is used

  struct Case {
    const char* what;
    bool rewarded;
    bool restartFirst;  // the race restarts while the video plays
    int count;          // uses counted after the answer
    int toasts;
  };
  for (const Case& c : {Case{"watched", true, false, 2, 0}, Case{"closed early", false, false, 1, 1},
                        Case{"watched after a restart", true, true, 0, 0}}) {
    SCOPED_TRACE(c.what);
    hud->ResetCountResPos(1);
    ApiAds::clearCalls();
    const std::function<void(bool)> done = hud->resPosVideoDone();
    if (c.restartFirst) hud->ResetCountResPos(0);
    bike->setDriverInput({});
    done(c.rewarded);
    EXPECT_EQ(hud->countClickResPos, c.count);
    EXPECT_EQ(bike->driverInput().brake, c.count == 2) << "the bike was put back";
    EXPECT_EQ(ApiAds::countCalls("ShowToast Reward ads not complete!"), c.toasts);
  }

  // The answer may come after the race scene (and the HUD) are gone.
  const std::function<void(bool)> late = hud->resPosVideoDone();
  engine.destroy(&hud->gameObject());
  engine.frame(STEP);
  ASSERT_EQ(UIPlay::instance, nullptr);
  bike->setDriverInput({});
  late(true);
  EXPECT_FALSE(bike->driverInput().brake) << "nothing to reset for";
}

TEST_F(UIPlayTest, OnATouchScreenTheQAndEKeysTiltTheBikeToFullLock) {
  GlobalData::isGravityControl = true;
  rv::Input input;
  input.setTiltKeyEmulation(true);
  engine.setInput(&input);
  engine.beginConstruction();
  engine.createObject("GravityControl").addComponent<GravityControl>();
  engine.endConstruction();
  auto frames = [&](int n, std::vector<rv::InputEvent> events = {}) {
    for (int i = 0; i < n; ++i) {
      input.update(STEP, i == 0 ? std::span<const rv::InputEvent>(events) : std::span<const rv::InputEvent>());
      engine.frame(STEP);
    }
  };
  frames(5);
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, 0.f);
  frames(50, {rv::InputEvent::keyDown(rv::Key::E)});
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, 1.f) << "held E: full right";
  frames(50, {rv::InputEvent::keyUp(rv::Key::E), rv::InputEvent::keyDown(rv::Key::Q)});
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, -1.f) << "held Q: full left";
  frames(50, {rv::InputEvent::keyUp(rv::Key::Q)});
  EXPECT_FLOAT_EQ(UIPlay::directionRatio, 0.f) << "let go: straight on";
}

TEST_F(UIPlayTest, CameraVisionAndPauseButtonsTalkToTheRaceController) {
  engine.createObject("UIRoot").addComponent<UIControlInPlay>();  // hears the pause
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
  EXPECT_FALSE(hud->gameObject().activeSelf()) << "the panel manager hides the HUD";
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

// Hands the events given since the last frame to the input at the next one.
class QueuedInput final : public rv::InputEventSource {
 public:
  std::vector<rv::InputEvent> next;
  void poll(std::vector<rv::InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

// The HUD with its shipped panel under a UI root of the game's application, on a 1280 × 720 screen with touch
// controls, beside a race controller that never runs by itself and a player's bike set by hand. Fingers go down on
// the widgets' screen positions through the application's input, as on a phone.
class UIPlayPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    GlobalData::isGravityControl = false;
    ApiAds::reset();
    GameController::isFreePlay = false;
    UIPlay::touchControls = true;
    app = test::gameApplication(dir.path());
    app->setInputSource(&fingers);
    rv::Engine& e = app->engine();
    e.screen().width = 1280;
    e.screen().height = 720;
    rv::GameObject& root = e.createObject("UIRoot");
    root.addComponent<rv::UIRoot>();
    e.beginConstruction();
    controller = e.createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    e.endConstruction();
    bike = e.createObject("Player").addComponent<BikeControl>();
    bike->setEnabled(false);
    controller->playerMoto = bike;
    controller->startRace = true;
    hud = e.createObject("UIPlay", &root.transform()).addComponent<UIPlay>();
    ASSERT_NE(hud->btAddSpeed, nullptr) << "the panel resource loaded";
    hud->init();
    hud->enableControl();
    frame();  // laid out
  }
  void TearDown() override {
    app.reset();
    UIPlay::touchControls = false;
    GameController::isFreePlay = false;
    GlobalData::reset();
    ApiAds::reset();
  }
  void frame(std::vector<rv::InputEvent> events = {}) {
    fingers.next = std::move(events);
    app->engine().frame(STEP);
  }
  /// The middle of a widget on the screen, pixels.
  static rv::Vector2 at(const rv::Component* c) {
    rv::Vector3 corners[4];
    c->gameObject().getComponent<rv::UIWidget>()->worldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
  }
  static bool shown(const rv::GameObject* o) { return o && o->activeInHierarchy(); }

  rv::test::TempDir dir;
  QueuedInput fingers;
  std::unique_ptr<rv::Application> app;
  GameController* controller = nullptr;
  BikeControl* bike = nullptr;
  UIPlay* hud = nullptr;
};

TEST_F(UIPlayPanelTest, EveryWidgetOfTheHudIsInThePanel) {
  const std::vector<std::pair<const char*, const void*>> widgets = {
      {"tachometerNeedle", hud->tachometerNeedle}, {"speedText", hud->speedText}, {"GearText", hud->GearText},
      {"moneyValue", hud->moneyValue}, {"goldValue", hud->goldValue}, {"lapsValue", hud->lapsValue},
      {"timeValue", hud->timeValue}, {"rank", hud->rank}, {"outFlag", hud->outFlag}, {"addTimeHint", hud->addTimeHint},
      {"timeHintInTimaTrail", hud->timeHintInTimaTrail}, {"timeHintValueInKnockOut", hud->timeHintValueInKnockOut},
      {"btnResPos", hud->btnResPos}, {"btnLeft", hud->btnLeft}, {"btnRight", hud->btnRight},
      {"btnShifting", hud->btnShifting}, {"btPause", hud->btPause}, {"btAddSpeed", hud->btAddSpeed},
      {"btReduceSpeed", hud->btReduceSpeed}, {"btSwitchVision", hud->btSwitchVision},
      {"btnCameraSwitch", hud->btnCameraSwitch}, {"gravity", hud->gravity}, {"joyStick", hud->joyStick},
      {"wrongDirection", hud->wrongDirection}, {"blackScreen", hud->blackScreen}, {"finalLapFlag", hud->finalLapFlag},
      {"countStartTime", hud->countStartTime}, {"redLight", hud->redLight}, {"yellowLight", hud->yellowLight},
      {"greenLight", hud->greenLight}, {"timeHintInKnockOut", hud->timeHintInKnockOut},
      {"directionJoy", hud->directionJoy}};
  for (const auto& [name, w] : widgets) EXPECT_NE(w, nullptr) << name;
  ASSERT_GT(hud->btnResPos->transform().childCount(), 2) << "the reset button's third child is its video mark";
  for (const rv::UIButton* b : {hud->btnLeft, hud->btnRight, hud->btAddSpeed, hud->btReduceSpeed, hud->btnShifting,
                                hud->btPause, hud->btnResPos, hud->btnCameraSwitch, hud->btSwitchVision})
    EXPECT_NE(b->gameObject().getComponent<Button>(), nullptr) << b->gameObject().name() << " has its touch tint";
}

TEST_F(UIPlayPanelTest, ThrottleSteeringAndBoostAnswerThreeFingersAtOnce) {
  frame({rv::InputEvent::touchBegin(0, at(hud->btAddSpeed)), rv::InputEvent::touchBegin(1, at(hud->btnRight))});
  frame({rv::InputEvent::touchBegin(2, at(hud->btnShifting))});
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GT(UIPlay::speedRatio, 0.3f) << "the throttle opens";
  EXPECT_GT(UIPlay::directionRatio, 0.5f) << "while the other thumb steers right";
  EXPECT_TRUE(UIPlay::isSifting);
  EXPECT_TRUE(hud->btAddSpeed->gameObject().getComponent<Button>()->isEnter) << "tinted under its finger";
  EXPECT_TRUE(hud->btnRight->gameObject().getComponent<Button>()->isEnter);

  frame({rv::InputEvent::touchEnd(1, at(hud->btnRight)), rv::InputEvent::touchEnd(2, at(hud->btnShifting))});
  EXPECT_FALSE(UIPlay::isSifting);
  EXPECT_GT(UIPlay::speedRatio, 0.3f) << "the throttle finger is still down";
  EXPECT_TRUE(hud->btAddSpeed->gameObject().getComponent<Button>()->isEnter);
  frame({rv::InputEvent::touchEnd(0, at(hud->btAddSpeed))});
  frame();
  EXPECT_FLOAT_EQ(UIPlay::speedRatio, 0.f);
  EXPECT_FALSE(hud->btAddSpeed->gameObject().getComponent<Button>()->isEnter);
}

TEST_F(UIPlayPanelTest, VisionIsHeldAndTheCameraButtonCyclesThreePositions) {
  frame({rv::InputEvent::touchBegin(0, at(hud->btSwitchVision))});
  EXPECT_TRUE(controller->isSwitchVision);
  frame();
  EXPECT_TRUE(controller->isSwitchVision) << "while held";
  frame({rv::InputEvent::touchEnd(0, at(hud->btSwitchVision))});
  EXPECT_FALSE(controller->isSwitchVision);

  std::vector<int> positions;
  for (int i = 0; i < 3; ++i) {
    frame({rv::InputEvent::touchBegin(0, at(hud->btnCameraSwitch))});
    frame({rv::InputEvent::touchEnd(0, at(hud->btnCameraSwitch))});
    positions.push_back(controller->camSwitchPos);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 0}));
}

TEST_F(UIPlayPanelTest, DisablingTheControlsLetsGoRecentresTheStickAndFreeRideHasNoVisionButton) {
  UIJoyStick* stick = hud->directionJoy;
  stick->gameObject().setActive(true);  // kept out of sight in the shipped layout
  frame({rv::InputEvent::touchBegin(0, at(hud->btAddSpeed)), rv::InputEvent::touchBegin(1, at(stick))});
  frame({rv::InputEvent::touchMove(1, at(stick) + rv::Vector2{300.f, 0.f})});
  ASSERT_GT(stick->joyStickPosX, 0.9f);
  ASSERT_TRUE(hud->isAddSpeed);

  hud->disableControl();  // the crash
  EXPECT_FALSE(hud->isAddSpeed) << "the held throttle is let go";
  EXPECT_FALSE(stick->enabled());
  EXPECT_EQ(stick->joyStickPosX, 0.f);
  EXPECT_EQ(stick->target->localPosition(), stick->targetPosition);
  frame({rv::InputEvent::touchEnd(0, at(hud->btAddSpeed)), rv::InputEvent::touchEnd(1, at(stick))});

  hud->enableControl();  // the recovery
  EXPECT_TRUE(stick->enabled());
  EXPECT_TRUE(hud->btAddSpeed->isEnabled());
  EXPECT_TRUE(shown(&hud->btSwitchVision->gameObject()));
  GameController::isFreePlay = true;
  hud->enableControl();
  EXPECT_FALSE(shown(&hud->btSwitchVision->gameObject())) << "free ride has no second view";
}

TEST_F(UIPlayPanelTest, TheResetButtonShowsItsVideoMarkOnceTheFreeUseIsSpent) {
  const rv::GameObject* mark = &hud->btnResPos->transform().child(2)->gameObject();
  EXPECT_FALSE(shown(mark));
  rv::LogCapture log;  // the bare bike reports its missing parts
  frame({rv::InputEvent::touchBegin(0, at(hud->btnResPos))});
  frame({rv::InputEvent::touchEnd(0, at(hud->btnResPos))});
  EXPECT_EQ(hud->countClickResPos, 1);
  EXPECT_TRUE(shown(mark)) << "the next use needs a video";
  hud->ResetCountResPos(0);
  EXPECT_FALSE(shown(mark)) << "a restarted race has its free reset again";
}

TEST_F(UIPlayPanelTest, WalletNeedleAndSteeringLayoutFollowTheirState) {
  GameData::currentMoney = 12500;
  GameData::currentGold = 37;
  hud->UpdateMoneyAndGold();
  EXPECT_EQ(hud->moneyValue->text, "12500");
  EXPECT_EQ(hud->goldValue->text, "37");

  struct Case {
    float rpm;
    float degrees;  // counter-clockwise, from +x
  };
  for (const Case& c : {Case{0.f, 175.f}, Case{1000.f, 125.f}, Case{4500.f, -50.f}, Case{5300.f, -90.f},
                        Case{9000.f, -90.f}}) {
    bike->motorRPM = c.rpm;
    frame();
    const rv::Vector3 tip = hud->tachometerNeedle->transform().rotation() * rv::Vector3{1.f, 0.f, 0.f};
    const float pi = 3.14159265f;
    EXPECT_NEAR(tip.x, std::cos(c.degrees * pi / 180.f), 1e-4f) << c.rpm << " rpm";
    EXPECT_NEAR(tip.y, std::sin(c.degrees * pi / 180.f), 1e-4f) << c.rpm << " rpm";
  }

  for (bool tilt : {true, false}) {
    hud->setControl(tilt);
    EXPECT_EQ(shown(hud->gravity), tilt);
    EXPECT_EQ(shown(hud->joyStick), !tilt) << "the steering buttons";
  }
}

}  // namespace
}  // namespace rivora
