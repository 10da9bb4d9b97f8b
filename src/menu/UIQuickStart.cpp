/*
 * Turns the buttons found in the panel into a list of quick races and starts the race of the one
 * clicked. awake keeps the buttons whose object name parses as a track index, gives each its
 * record caption and picture and binds its click. selectTrack parses the name again, writes the
 * choice into GlobalData and GameData and loads the race scene. The object name is the only link
 * between a button and its track, so renaming a button changes or removes its race.
 */
#include "menu/UIQuickStart.h"

#include <charconv>
#include <string>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/PlayMethod.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/MenuTexture.h"
#include "menu/RecordCaption.h"
#include "menu/ScrollFit.h"
#include "menu/UIControlInMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "ui/PanelTree.h"

namespace rivora {

UIQuickStart* UIQuickStart::instance = nullptr;

int UIQuickStart::trackIndexOf(const rv::GameObject& obj) {
  const std::string& name = obj.name();
  int track = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), track);
  // The whole name has to be digits: "3" gives 3, while "3a", "track3" and an empty name give -1.
  // A negative number parses but fails the range test below.
  if (ec != std::errc{} || end != name.data() + name.size() || name.empty()) return -1;
  return track >= 0 && track < TrackData::trackCount ? track : -1;
}

void UIQuickStart::awake() {
  instance = this;
  std::vector<rv::UIButton*> buttons;
  gameObject().getComponentsInChildren(buttons, true);
  // Fetched once and shared by the captions of all buttons.
  const RecordBook records = RecordCaption::savedBook();
  for (rv::UIButton* b : buttons) {
    // Pictures count from one and tracks from zero: the button named "0" shows city1.
    if (trackIndexOf(b->gameObject()) < 0) continue;
    btnTrack.push_back(b);
    RecordCaption::show(b->transform(), RecordCaption::forQuickRace(records, trackIndexOf(b->gameObject())));
    // The city picture of the button's track.
    if (rv::Transform* pic = b->transform().findDescendant("picture"))
      if (auto* picture = pic->gameObject().getComponent<rv::UITexture>())
        picture->mainTexture = menuTexture(engine(), "UITexture/citys/city" + std::to_string(trackIndexOf(b->gameObject()) + 1));
    rv::GameObject* clicked = &b->gameObject();
    b->onClick.push_back([this, clicked] { selectTrack(*clicked); });
  }
}

void UIQuickStart::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIQuickStart::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  normaliseScale();
  GlobalData::currentPlayMethod = PlayMethod::Normal;
}

void UIQuickStart::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIQuickStart::normaliseScale() {
  // Reset before fitting; the other way round the reset could undo the stretch given to the
  // scroll.
  resetScalesBelow(transform());
  // The menu controller's root; a panel that finds no menu keeps the root it was given.
  if (MainMenuGameControl::instance) thisRoot = MainMenuGameControl::instance->thisRoot;
  fitScrollWidth(engine().screen(), thisRoot, scroll);
}

void UIQuickStart::selectTrack(const rv::GameObject& obj) {
  const int track = trackIndexOf(obj);
  // Tested before anything is written, so a wrongly named button leaves the play method, laps and
  // track as they were.
  if (track < 0) {
    rv::Log::error("UIQuickStart: button \"", obj.name(), "\" names no track");
    return;
  }
  GlobalData::currentPlayMethod = PlayMethod::Normal;
  GlobalData::laps = 1;
  playButtonSound();
  GlobalData::currentTrackID = track;
  // Saved only for tracks 0..8 (the setter ignores the others), so a quick race elsewhere keeps the saved track.
  GameData::setCurrentTrackID(track);
  GameData::saveData();
  // The race type (a quick race) came with the home page's button; no garage, no unlock test.
  Loading::loadLevel(engine(), "Racing");
}

}  // namespace rivora
