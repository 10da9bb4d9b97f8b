// The free-ride scene's state changes and its random sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "freeride/FreePlayController.h"
#include "freeride/FreePlaySkybox.h"
#include "loading/Loading.h"
#include "loading/SceneEntry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Material.h"
#include "platform/resources/Texture.h"

namespace rivora {
namespace {

// Checks what free ride's state changes do to the clock, the global game state and the next
// level's name, on a scene made of one controller and one camera. The fixture builds a new engine
// for each test, but GlobalData and Loading::nextLevelName are static and outlive it, so teardown
// clears both. The last test leaves the fixture aside and builds its own engines, to show that the
// sky is picked without using up draws of the ride's generator.
class FreePlayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    rv::GameObject& o = engine.createObject("FreePlayController");
    camera = engine.createObject("MainCamera").addComponent<rv::Camera>();
    controller = o.addComponent<FreePlayController>();
    controller->mainCamera = camera;
  }
  void TearDown() override {
    Loading::nextLevelName.clear();
    GlobalData::reset();
  }

  rv::Engine engine;
  rv::Camera* camera = nullptr;
  FreePlayController* controller = nullptr;
};

TEST_F(FreePlayControllerTest, IsTheScenesInstanceAndEntryWhileItLives) {
  EXPECT_EQ(FreePlayController::instance, controller);
  EXPECT_EQ(SceneEntry::current, controller);
  engine.destroy(&controller->gameObject());
  // The pointers are checked only after a frame has run, so that the destroy has taken effect;
  // controller must not be dereferenced from here on.
  engine.frame(0.02f);
  EXPECT_EQ(FreePlayController::instance, nullptr);
  EXPECT_EQ(SceneEntry::current, nullptr);
}

TEST_F(FreePlayControllerTest, TheLoadingOverlaysEndStartsTheRide) {
  GlobalData::gameState = GameState::SelectMoto;  // as the garage left it
  engine.time().timeScale = 0.f;
  SceneEntry::current->autoContinue();
  EXPECT_EQ(GlobalData::gameState, GameState::Play);
  EXPECT_EQ(engine.time().timeScale, 1.f);
}

TEST_F(FreePlayControllerTest, PauseStopsTheClockAndPlayRunsIt) {
  GlobalData::gameState = GameState::Play;
  // Set beforehand, so that the false seen after the resume can only come from setState.
  controller->isSwitchVision = true;
  controller->setState(GameState::Pause);
  EXPECT_EQ(engine.time().timeScale, 0.f);
  EXPECT_EQ(GlobalData::previousState, GameState::Play);
  EXPECT_EQ(GlobalData::gameState, GameState::Pause);
  controller->setState(GameState::Play);
  EXPECT_EQ(engine.time().timeScale, 1.f);
  EXPECT_FALSE(controller->isSwitchVision) << "a resume releases the look-back control";
  EXPECT_EQ(GlobalData::previousState, GameState::Pause);
}

TEST_F(FreePlayControllerTest, EveryMenuStateLeavesForTheMenuThroughTheLoadingScreen) {
  for (GameState s : {GameState::HomePage, GameState::CareerUI, GameState::QuickStart, GameState::SelectMoto}) {
    // Cleared on each pass, or the name left by the previous state would satisfy the check.
    Loading::nextLevelName.clear();
    controller->setState(s);
    EXPECT_EQ(Loading::nextLevelName, "MainMenu") << static_cast<int>(s);
    EXPECT_EQ(GlobalData::gameState, s);
  }
  Loading::nextLevelName.clear();
  controller->setState(GameState::Complete);  // free ride has no end: nothing happens
  EXPECT_EQ(Loading::nextLevelName, "");
}

TEST_F(FreePlayControllerTest, TheCameraHandOverPutsTheFieldOfViewAt60) {
  camera->fieldOfView = 80.f;
  controller->enableCameraControl();
  EXPECT_EQ(camera->fieldOfView, 60.f);
}

TEST(FreePlaySkyboxTest, PicksEachSkyAndNeverDrawsOnTheRidesGenerator) {
  std::set<long> seen;  // which of the three skies each run picked
  for (int run = 0; run < 40; ++run) {
    rv::Engine engine;
    engine.random().setSeed(5);
    // Notes the first draw after seed 5; seeding again rewinds the generator, so one draw taken by
    // the sky would make the comparison below see the second value instead.
    const std::uint32_t before = engine.random().range(0, 1 << 30);
    engine.random().setSeed(5);
    engine.cosmeticRandom().setSeed(static_cast<std::uint64_t>(run));
    auto material = std::make_shared<rv::Material>();
    std::vector<std::shared_ptr<rv::Texture>> skies;
    for (int i = 0; i < 3; ++i) skies.push_back(std::make_shared<rv::Texture>(1, 1, std::vector<std::uint8_t>(4, 0)));
    engine.beginConstruction();
    auto* sky = engine.createObject("Sky").addComponent<FreePlaySkybox>();
    // Both fields are filled before endConstruction, because the pick is already made when it
    // returns: the checks run no frame.
    sky->skyTexture = skies;
    sky->materialSky = material;
    engine.endConstruction();
    ASSERT_NE(material->mainTexture(), nullptr);
    // The textures hold equal pixels, so the pick is told by pointer; one outside the list would
    // give 3 and fail the final comparison.
    seen.insert(std::find(skies.begin(), skies.end(), material->mainTexture()) - skies.begin());
    EXPECT_EQ(static_cast<std::uint32_t>(engine.random().range(0, 1 << 30)), before)
        << "the ride's draws are untouched";
  }
  EXPECT_EQ(seen, (std::set<long>{0, 1, 2}));
}

}  // namespace
}  // namespace rivora
