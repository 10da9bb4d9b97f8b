// The settings dialog on the shipped panel: the sound and music switches with their knobs, the menu music
// stopping and starting with its switch, and the steering choice with its marker, each saved as it changes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "menu/UISetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "sound/AudioController.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Each test starts with the game launched and the dialog opened the way a player does it, through
// the home page's button. The frame after the click comes before the dialog's instance is looked
// for. A fatal failure in here keeps GoogleTest from running the test body, so the bodies use the
// dialog without checking it again.
class UISettingTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    click(UIHomePage::instance->btSetting);
    frames(1);
    ASSERT_NE(UISetting::instance, nullptr);
  }
  // Looks the instance up on every call and dereferences it unchecked, so it may be called only
  // while the dialog is open; after a close the instance is null.
  UISetting& dialog() { return *UISetting::instance; }
};

// Pointers to members let one body drive both switches. The live flag and the stored value are
// held apart, so a switch that changed one without the other fails. Flipping twice covers both
// directions whichever way the flag starts, and puts it back as it was.
TEST_F(UISettingTest, EachSwitchFlipsItsSavedFlagLabelAndIconAndItsKnobSlidesThere) {
  struct Switch {
    const char* name;
    rv::UIButton* UISetting::*button;
    rv::Transform* UISetting::*knob;
    rv::UILabel* UISetting::*label;
    rv::GameObject* UISetting::*offIcon;
    bool* flag;
    bool (*stored)();
  };
  for (const Switch s : {Switch{"sound", &UISetting::btSoundSwitch, &UISetting::soundSwitchBack,
                                &UISetting::soundSwitchLabel, &UISetting::noSoundIcon, &GameData::isSoundOn,
                                &GameData::readIsSoundOn},
                         Switch{"music", &UISetting::btMusicSwitch, &UISetting::musicSwitchBack,
                                &UISetting::musicSwitchLabel, &UISetting::noMusicIcon, &GameData::isMusicOn,
                                &GameData::readIsMusicOn}}) {
    SCOPED_TRACE(s.name);
    UISetting& d = dialog();
    ASSERT_TRUE(d.*s.button && d.*s.knob && d.*s.label && d.*s.offIcon);
    rv::Transform& knob = *(d.*s.knob);
    const float y = knob.localPosition().y;
    for (int flip = 0; flip < 2; ++flip) {
      const bool was = *s.flag;
      const float from = knob.localPosition().x;
      // Exact equality holds the knob to its resting place before the click; on the second flip
      // this also needs the first slide to have ended.
      EXPECT_EQ(from, was ? d.onLocalPos.x : d.offLocalPos.x);
      click(d.*s.button);
      const bool now = !was;
      EXPECT_EQ(*s.flag, now);
      EXPECT_EQ(s.stored(), now) << "saved at once";
      EXPECT_EQ((d.*s.label)->text, now ? "on" : "off");
      EXPECT_EQ((d.*s.offIcon)->activeSelf(), !now);
      const float to = now ? d.onLocalPos.x : d.offLocalPos.x;
      frames(1);
      const float mid = knob.localPosition().x;
      // This expects a full step, so the two places must lie further apart than the knob moves in
      // one frame.
      EXPECT_NEAR(std::abs(mid - from), d.switchMoveSpeed * FRAME, 1e-3f) << "one frame of the slide";
      EXPECT_LT(std::abs(to - mid), std::abs(to - from));
      // Waits for the whole distance plus 0.1 s, so a knob that ran on would be caught. With
      // places 40 apart and a speed of 200, that is 0.2 + 0.1 = 0.3 s.
      run(std::abs(to - from) / d.switchMoveSpeed + 0.1f);
      EXPECT_EQ(knob.localPosition().x, to) << "stops on its place, not past it";
      EXPECT_EQ(knob.localPosition().y, y);
      EXPECT_EQ(knob.localPosition().z, 0.f);
    }
  }
}

TEST_F(UISettingTest, MusicOffStopsTheMenuMusicAtOnceAndOnStartsItAgainWhileSoundOffLeavesItPlaying) {
  AudioController* audio = AudioController::instance;
  ASSERT_NE(audio, nullptr);
  // The steps below need the music on to begin with, so a flag that starts off is switched on
  // first.
  if (!GameData::isMusicOn) {
    click(dialog().btMusicSwitch);
    frames(1);
  }
  ASSERT_TRUE(audio->isPlaying(AudioType::Menu));
  click(dialog().btSoundSwitch);
  EXPECT_FALSE(GameData::isSoundOn);
  EXPECT_TRUE(audio->isPlaying(AudioType::Menu)) << "sound off is for the effects";
  click(dialog().btMusicSwitch);
  EXPECT_FALSE(audio->isPlaying(AudioType::Menu)) << "stopped in the click, not a frame later";
  // Further frames show that nothing starts the music again while its flag is off.
  frames(5);
  EXPECT_FALSE(audio->isPlaying(AudioType::Menu));
  click(dialog().btMusicSwitch);
  EXPECT_TRUE(audio->isPlaying(AudioType::Menu));
}

TEST_F(UISettingTest, TheSteeringChoiceIsSavedAsIsGravityAndMovesTheMarker) {
  struct Case {
    rv::UIButton* UISetting::*button;
    bool gravity;
    int marker;
  };
  // Starting and ending on the joystick makes the choice change in both directions, and leaves
  // false stored for the relaunch below.
  for (const Case c : {Case{&UISetting::btJoyStickNormal, false, 1}, Case{&UISetting::btGravityNormal, true, 0},
                       Case{&UISetting::btJoyStickNormal, false, 1}}) {
    click(dialog().*c.button);
    EXPECT_EQ(GlobalData::isGravityControl, c.gravity);
    EXPECT_EQ(GameData::readIsGravity(), c.gravity) << "\"isGravity\" " << c.gravity;
    // No frame runs between the click and this check, so the marker has to jump within the click,
    // unlike the knobs, which slide.
    const rv::Vector3 at = dialog().highLight->localPosition();
    EXPECT_EQ(at.x, dialog().highLightPos[static_cast<std::size_t>(c.marker)].x);
    EXPECT_EQ(at.y, dialog().highLightPos[static_cast<std::size_t>(c.marker)].y);
  }
  // The joystick stays chosen over a relaunch.
  ASSERT_NO_FATAL_FAILURE(relaunch());
  // Checked before the dialog is opened, so the launch itself has to bring the choice back.
  EXPECT_FALSE(GlobalData::isGravityControl);
  click(UIHomePage::instance->btSetting);
  frames(1);
  ASSERT_NE(UISetting::instance, nullptr);
  EXPECT_EQ(UISetting::instance->highLight->localPosition().x, UISetting::instance->highLightPos[1].x);
}

// Closes the dialog twice, once by its button and once by the back key, reopening it in between,
// which works only if the first close gave the page a working settings button.
TEST_F(UISettingTest, CloseAndTheBackKeyTakeTheDialogAwayAndGiveTheHomePageItsButtonsBack) {
  EXPECT_FALSE(UIHomePage::instance->btCareer->isEnabled()) << "the page under the dialog is off";
  click(dialog().btClose);
  frames(1);
  EXPECT_EQ(UISetting::instance, nullptr);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::settingResource));
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
  click(UIHomePage::instance->btSetting);
  frames(1);
  ASSERT_NE(UISetting::instance, nullptr);
  panels().onBackKey();
  frames(1);
  EXPECT_EQ(UISetting::instance, nullptr);
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
}

}  // namespace
}  // namespace rivora
