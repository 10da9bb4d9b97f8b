// The VR ride's loading screen: the trip through "VRLoading" both ways, its progress and spinner, and what it shows
// on the way into the ride and back to the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loading/VRLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "services/ApiAds.h"

namespace rivora {
// Named: the one-file-a-unit build puts this beside the other loading tests' helpers.
namespace vr_loading_test {
namespace {

// Takes an engine through the VR loading scene to a stub destination, into the ride or back to the
// menu, and watches what the screen shows on the way. SetUp registers a start scene and a loading
// scene whose builder wires the VRLoading component by hand and leaves its address in `screen`.
// VRLoading::loadLevel() then starts the trip, and each frame moves the preparation, the progress
// and the spinner on. The destination name and the progress are static, so SetUp clears them
// before each trip.
constexpr float FRAME = 0.05f;  // s

// A scene of one object named after it, prepared in `steps` background steps; `build` may add more.
class StubScene : public rv::SceneSource {
 public:
  StubScene(std::string name, int steps, std::function<void(rv::Engine&)> extra)
      : name_(std::move(name)), steps_(steps), extra_(std::move(extra)) {}
  int prepareSteps() override { return steps_; }
  bool build(rv::Engine& engine) override {
    engine.createObject(name_);
    // An empty function is allowed and means no extra content; calling it unchecked would throw.
    if (extra_) extra_(engine);
    return true;
  }

 private:
  std::string name_;
  int steps_;
  std::function<void(rv::Engine&)> extra_;
};

class VRLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    // These statics outlast the engine, so a value from the previous test would otherwise be read
    // as this trip's.
    VRLoading::nextLevelName.clear();
    VRLoading::progress = 0;
    ApiAds::reset();
    addScene("Start");
    // Runs when the loading scene is built, not here, so `screen` stays null until the first frame
    // of a trip. It captures `this` to fill that member, and the pointer is only good while the
    // loading scene is active.
    addScene(VRLoading::LoadingLevelName, 0, [this](rv::Engine& e) {
      rv::GameObject& o = e.createObject("Loader");
      VRLoading* l = o.addComponent<VRLoading>();
      l->rotateSpeed = 90.f;
      l->circleSprite = &e.createObject("circleSprite").transform();
      l->description = &e.createObject("description");
      l->vrCamera = &e.createObject("vrCamera");
      screen = l;
    });
    ASSERT_TRUE(engine.loadSceneNow("Start"));
  }
  void TearDown() override { ApiAds::reset(); }
  void addScene(const std::string& name, int steps = 0, std::function<void(rv::Engine&)> extra = {}) {
    // Copies the arguments into the factory, which is called after this function has returned.
    engine.registerScene(name, [=] { return std::make_unique<StubScene>(name, steps, extra); });
  }
  std::string scene() { return engine.activeScene().name(); }

  rv::Engine engine;
  VRLoading* screen = nullptr;
};

TEST_F(VRLoadingTest, GoesThroughTheVRLoadingSceneWithRisingProgressAndASpinningCircle) {
  addScene("VRMode", 6);
  VRLoading::loadLevel(engine, "VRMode");
  EXPECT_EQ(VRLoading::nextLevelName, "VRMode");
  engine.frame(FRAME);
  ASSERT_EQ(scene(), VRLoading::LoadingLevelName) << "the loading screen replaces the current scene first";
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->description->activeSelf()) << "the viewer hint shows on the way into the ride";
  EXPECT_TRUE(screen->vrCamera->activeSelf());
  std::vector<int> seen;
  float angle = 0.f;
  // Stops at the destination or after 60 frames, so a trip that hangs fails at the check below.
  for (int i = 0; i < 60 && scene() != "VRMode"; ++i) {
    engine.frame(FRAME);
    // Once the scene has changed, the screen and its circle are gone, so the loop has to leave
    // before it reads them.
    if (scene() != VRLoading::LoadingLevelName) break;
    seen.push_back(VRLoading::progress);
    angle = screen->circleSprite->localEulerAngles().z;
  }
  ASSERT_EQ(scene(), "VRMode");
  EXPECT_GE(ApiAds::countCalls("HideBanner"), 1) << "no banner inside the viewer";
  EXPECT_EQ(ApiAds::countCalls("ShowBanner"), 0) << "nor on the way into the ride";
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
  EXPECT_GT(seen.back(), seen.front());
  EXPECT_LE(seen.back(), 100);
  // 90 degrees a second the other way round from positive z: a frame of 0.05 s is 4.5 degrees.
  const float turned = 360.f - angle;
  EXPECT_NEAR(std::fmod(turned, 4.5f), 0.f, 1e-2f) << angle;
  EXPECT_GT(turned, 4.f) << "turned clockwise";
}

TEST_F(VRLoadingTest, HidesTheViewerHintAndTheStereoCameraOnTheWayToTheMenu) {
  addScene("MainMenu", 3);
  VRLoading::loadLevel(engine, "MainMenu");
  engine.frame(FRAME);
  ASSERT_EQ(scene(), VRLoading::LoadingLevelName);
  // The first frame brings the loading scene in; the second lets the screen run and react to the
  // destination. The menu's three preparation steps keep the screen alive for these checks.
  engine.frame(FRAME);
  EXPECT_FALSE(screen->description->activeSelf());
  EXPECT_FALSE(screen->vrCamera->activeSelf());
  // The banner must wait for the menu itself: no call while the screen is up, exactly one after
  // arrival.
  EXPECT_EQ(ApiAds::countCalls("ShowBanner"), 0);
  for (int i = 0; i < 20 && scene() != "MainMenu"; ++i) engine.frame(FRAME);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(ApiAds::countCalls("ShowBanner"), 1) << "the menu has its banner back";
}

TEST_F(VRLoadingTest, ADestinationWithoutASceneLeadsToTheMenu) {
  addScene("MainMenu", 1);
  rv::LogCapture log;
  VRLoading::loadLevel(engine, "Nowhere");
  // The menu is reached as a fallback here, and the count of one below also shows that the missing
  // scene is reported once, not on every frame.
  for (int i = 0; i < 20 && scene() != "MainMenu"; ++i) engine.frame(FRAME);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(log.countContaining("no scene named \"Nowhere\""), 1) << log.text();
}

// A plain TEST with its own engine, because the fixture would register the VRLoading scene that
// has to be absent here.
TEST(VRLoading, WithoutItsSceneTheDestinationIsLoadedDirectly) {
  rv::Engine engine;
  engine.registerScene("VRMode", [] { return std::make_unique<StubScene>("VRMode", 0, nullptr); });
  rv::LogCapture log;
  VRLoading::loadLevel(engine, "VRMode");
  engine.frame(FRAME);
  EXPECT_EQ(engine.activeScene().name(), "VRMode");
  EXPECT_EQ(log.countContaining("no \"VRLoading\" scene"), 1) << log.text();
}

}  // namespace
}  // namespace vr_loading_test
}  // namespace rivora
