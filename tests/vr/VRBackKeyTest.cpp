// The back key in the VR ride: back through the VR loading screen to the menu's home page, which knows where it came
// from.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/VRLoading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuFixture.h"
#include "menu/UIHomePage.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInputSource.h"
#include "vr/VRCameraController.h"
#include "vr/VRGameController.h"

namespace rivora {
namespace {

class VRBackKeyTest : public test::MenuFixture {};

TEST_F(VRBackKeyTest, TheBackKeyLeavesTheRideForTheHomePageThroughTheVRLoadingScreen) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_EQ(GlobalData::gameState, GameState::HomePage);
  engine().loadScene("VRMode");
  run(2.f);
  ASSERT_NE(VRGameController::instance, nullptr);
  ASSERT_GT(VRGameController::instance->currentScore, 0.f);  // riding
  EXPECT_FALSE(MainMenuGameControl::isVrBack);

  rv::ScriptedInputSource keys;
  app->setInputSource(&keys);
  keys.pressKey(keys.frame(), rv::Key::Escape);
  keys.releaseKey(keys.frame() + 1, rv::Key::Escape);
  frames(2);
  EXPECT_TRUE(MainMenuGameControl::isVrBack);
  EXPECT_EQ(VRLoading::nextLevelName, "MainMenu");
  frames(1);
  EXPECT_EQ(engine().activeScene().name(), VRLoading::LoadingLevelName);
  EXPECT_EQ(VRCameraController::instance, nullptr);  // the ride is gone with its scene

  run(6.f);
  EXPECT_EQ(engine().activeScene().name(), "MainMenu");
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
  EXPECT_NE(UIHomePage::instance, nullptr);
  EXPECT_FALSE(MainMenuGameControl::isVrBack);  // read by the menu, and cleared
  app->setInputSource(nullptr);
}

}  // namespace
}  // namespace rivora
