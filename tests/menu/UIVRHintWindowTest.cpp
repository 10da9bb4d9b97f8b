// The way from the home page into the VR ride: the VR button, the tilt notice a device without a tilt sensor gets
// first, the hint dialog's two buttons and the back key over both dialogs.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "loading/VRLoading.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "menu/UIVRHintWindow.h"
#include "menu/UIVRPopWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UIButton.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Launches to the home page for each test. Opening a dialog is left to the tests, because which
// one appears depends on whether the tilt sensor has reported before the press.
class UIVRHintWindowTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // This static name outlives a single test, so it is cleared here; the later check for
    // \"VRMode\" then proves that this test's own click set it.
    VRLoading::nextLevelName.clear();
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NE(UIHomePage::instance, nullptr);
    ASSERT_NE(UIHomePage::instance->btVR, nullptr) << "the page has its VR button";
  }
  void pressVR() {
    click(UIHomePage::instance->btVR);
    frames(1);
  }
  // Not the opposite of homeButtonsOff(): with no page, or with only some of the three buttons
  // enabled, both return false. A test must therefore ask for the state it means and not negate
  // the other.
  static bool homeButtonsOn() {
    const UIHomePage* page = UIHomePage::instance;
    return page && page->btCareer->isEnabled() && page->btVR->isEnabled() && page->btSetting->isEnabled();
  }
  static bool homeButtonsOff() {
    const UIHomePage* page = UIHomePage::instance;
    return page && !page->btCareer->isEnabled() && !page->btVR->isEnabled() && !page->btSetting->isEnabled();
  }
  /// A phone's tilt sensor reports.
  void sensorReports() { engine().input().handle(rv::InputEvent::accelerometer({0.f, 0.f, -1.f})); }
};

TEST_F(UIVRHintWindowTest, WithoutATiltSensorTheFirstPressTellsOfTheKeysThenTheHintOpens) {
  pressVR();
  ASSERT_NE(UIVRPopWindow::instance, nullptr) << "a desktop reports no tilt";
  EXPECT_EQ(UIVRHintWindow::instance, nullptr);
  EXPECT_TRUE(homeButtonsOff());
  EXPECT_FLOAT_EQ(UIVRPopWindow::instance->transform().localScale().x, 1.f);
  click(UIVRPopWindow::instance->btOK);
  frames(1);
  EXPECT_EQ(UIVRPopWindow::instance, nullptr);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::vrPopResource));
  EXPECT_TRUE(homeButtonsOn());

  // The sensor still has not reported, so only the notice already shown earlier in this run can
  // let the hint open now.
  pressVR();
  EXPECT_EQ(UIVRPopWindow::instance, nullptr) << "told once a run";
  ASSERT_NE(UIVRHintWindow::instance, nullptr);
  EXPECT_TRUE(homeButtonsOff());
  // Cancelling must leave the scene and the game state as they were, which the checks at the end
  // of this test confirm.
  click(UIVRHintWindow::instance->btCancle);
  frames(1);
  EXPECT_EQ(UIVRHintWindow::instance, nullptr);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::vrHintResource));
  EXPECT_TRUE(homeButtonsOn());
  EXPECT_EQ(engine().activeScene().name(), "MainMenu");
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
}

TEST_F(UIVRHintWindowTest, WithATiltSensorTheHintOpensAtOnceAndOkLeavesThroughTheVRLoadingScreen) {
  sensorReports();
  pressVR();
  EXPECT_EQ(UIVRPopWindow::instance, nullptr);
  ASSERT_NE(UIVRHintWindow::instance, nullptr);
  click(UIVRHintWindow::instance->btOK);
  // The target level and the page's buttons are checked straight after the click; the loading
  // scene is looked for only once a frame has run.
  EXPECT_EQ(VRLoading::nextLevelName, "VRMode");
  EXPECT_TRUE(homeButtonsOn()) << "the page gets its buttons back on the way out";
  frames(1);
  EXPECT_EQ(engine().activeScene().name(), VRLoading::LoadingLevelName);
}

TEST_F(UIVRHintWindowTest, TheBackKeyClosesEitherDialogAndGivesThePageItsButtonsBack) {
  // The order matters: nothing here takes a sensor report back, so the notice has to be tried
  // first. With the sensor pass in front, the second press would open the hint again and the
  // notice would never be seen.
  for (bool sensor : {false, true}) {
    SCOPED_TRACE(sensor ? "the hint" : "the notice");
    if (sensor) sensorReports();
    pressVR();
    ASSERT_TRUE(UIVRPopWindow::instance || UIVRHintWindow::instance);
    EXPECT_EQ(UIVRPopWindow::instance != nullptr, !sensor);
    panels().onBackKey();
    frames(1);
    EXPECT_EQ(UIVRPopWindow::instance, nullptr);
    EXPECT_EQ(UIVRHintWindow::instance, nullptr);
    EXPECT_TRUE(homeButtonsOn());
    EXPECT_EQ(engine().activeScene().name(), "MainMenu");
  }
}

}  // namespace
}  // namespace rivora
