/*
 * Runs the settings dialog's two switches and its steering choice. A click flips the stored flag,
 * updates label and icon at once, starts the knob's slide and saves; update() then moves the knob
 * each frame until slideKnob() reports arrival. refreshUI() instead places everything directly
 * from the flags, as on opening. GameData holds the sound and music flags, while the steering
 * marker follows GlobalData. awake() wires the clicks and adds the further pages to the same
 * object.
 */
#include "menu/UISetting.h"

#include <cmath>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/UISettingPages.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"

namespace rivora {

UISetting* UISetting::instance = nullptr;

namespace {

void settingSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

}  // namespace

// Wires only the buttons the panel has, so a reduced panel still works. The pages are added and
// built only when the object has no UISettingPages yet, which avoids a second set of tabs.
void UISetting::awake() {
  instance = this;
  if (btClose) btClose->onClick.push_back([this] { close(); });
  if (btSoundSwitch) btSoundSwitch->onClick.push_back([this] { soundSwitch(); });
  if (btMusicSwitch) btMusicSwitch->onClick.push_back([this] { musicSwitch(); });
  if (btGravityNormal) btGravityNormal->onClick.push_back([this] { setControl(*btGravityNormal); });
  if (btJoyStickNormal) btJoyStickNormal->onClick.push_back([this] { setControl(*btJoyStickNormal); });
  // The further pages (controls, sound, display, comfort) open from tabs under the switches.
  if (rv::Transform* box = transform().find("Box"); box && !gameObject().getComponent<UISettingPages>())
    gameObject().addComponent<UISettingPages>()->build(*box);
  refreshUI();
}

void UISetting::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UISetting::show(rv::Transform* parent) {
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
  refreshUI();
}

// Clearing instance here keeps code later in the same frame from finding a dialog that is about to
// go. onDestroy() makes the same check, so a newer dialog's pointer is left alone.
void UISetting::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UISetting::showSwitch(bool on, rv::Transform* knob, rv::UILabel* label, rv::GameObject* offIcon) const {
  if (offIcon) offIcon->setActive(!on);
  if (label) label->text = on ? "on" : "off";
  if (knob) {
    const rv::Vector3& at = on ? onLocalPos : offLocalPos;
    knob->setLocalPosition({at.x, at.y, 0.f});
  }
}

// Running slides are stopped first; otherwise the next update() would move a knob on from the
// place given to it here.
void UISetting::refreshUI() {
  playSoundAnim = playMusicAnim = false;
  showSwitch(GameData::isSoundOn, soundSwitchBack, soundSwitchLabel, noSoundIcon);
  showSwitch(GameData::isMusicOn, musicSwitchBack, musicSwitchLabel, noMusicIcon);
  setHighLightPos();
}

void UISetting::setHighLightPos() {
  if (!highLight) return;
  const rv::Vector3& p = highLightPos[GlobalData::isGravityControl ? 0 : 1];
  highLight->setLocalPosition({p.x, p.y, 0.f});
}

// Only sets the slide up; update() does the moving. A knob 40 units from its target at speed 50
// takes 0.8 s. One already on the target gets a positive speed and ends on its first step.
void UISetting::startSlide(bool on, rv::Transform* knob, bool& running, float& speed, float& targetX) const {
  if (!knob) return;
  targetX = on ? onLocalPos.x : offLocalPos.x;
  // Toward the target from where the knob stands (a knob still sliding the other way turns round).
  const float way = targetX - knob->localPosition().x;
  speed = way < 0.f ? -switchMoveSpeed : switchMoveSpeed;
  running = true;
}

// Steps x and clamps any overshoot: from x 10 at speed 50 with dt 0.02 the knob reaches 11, but
// with the target at 10.5 it stops there and returns false. Height is kept.
bool UISetting::slideKnob(rv::Transform& knob, float speed, float targetX, float dt) {
  const rv::Vector3 p = knob.localPosition();
  float x = p.x + dt * speed;
  // Stop on reaching or passing the target in the direction of travel.
  const bool there = speed >= 0.f ? x >= targetX : x <= targetX;
  if (there) x = targetX;
  knob.setLocalPosition({x, p.y, 0.f});
  return !there;
}

// Unscaled time keeps the knobs sliding at the same pace whatever the game's time scale is.
void UISetting::update() {
  const float dt = time().unscaledDeltaTime;
  if (playSoundAnim && soundSwitchBack) playSoundAnim = slideKnob(*soundSwitchBack, currentSoundSpeed, soundMaxPosx, dt);
  if (playMusicAnim && musicSwitchBack) playMusicAnim = slideKnob(*musicSwitchBack, currentMusicSpeed, musicMaxPosx, dt);
}

void UISetting::close() {
  settingSound();
  if (MainMenuGameControl::instance) {
    MainMenuGameControl::instance->hideSetting();
  } else {
    hide();
  }
}

// The button sound is requested before the flag flips, so this press still plays under the old
// setting. The knob slides from wherever it stands.
void UISetting::soundSwitch() {
  settingSound();
  GameData::setIsSoundOn(!GameData::isSoundOn);
  const bool on = GameData::isSoundOn;
  if (soundSwitchLabel) soundSwitchLabel->text = on ? "on" : "off";
  if (noSoundIcon) noSoundIcon->setActive(!on);
  startSlide(on, soundSwitchBack, playSoundAnim, currentSoundSpeed, soundMaxPosx);
  GameData::saveData();
}

void UISetting::musicSwitch() {
  settingSound();
  GameData::setIsMusicOn(!GameData::isMusicOn);
  const bool on = GameData::isMusicOn;
  if (musicSwitchLabel) musicSwitchLabel->text = on ? "on" : "off";
  if (noMusicIcon) noMusicIcon->setActive(!on);
  startSlide(on, musicSwitchBack, playMusicAnim, currentMusicSpeed, musicMaxPosx);
  if (AudioController* audio = AudioController::instance) {
    if (on) {
      audio->play(AudioType::Menu);
    } else {
      audio->stop(AudioType::Menu);
    }
  }
  GameData::saveData();
}

// With no tilt button in the panel the result is always the on-screen buttons. The live flag must
// be set before setHighLightPos(), which reads it to choose the marker's place.
void UISetting::setControl(const rv::UIButton& clicked) {
  settingSound();
  // Compared by object name, so that a copy of the panel answers the same.
  GlobalData::isGravityControl = btGravityNormal && clicked.gameObject().name() == btGravityNormal->gameObject().name();
  GameData::setGravity(GlobalData::isGravityControl);
  GameData::saveData();
  setHighLightPos();
}

}  // namespace rivora
