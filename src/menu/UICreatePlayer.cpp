#include "menu/UICreatePlayer.h"

#include <string>

#include "core/GameData.h"
#include "core/PlayerName.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"

namespace rivora {

UICreatePlayer* UICreatePlayer::instance = nullptr;
std::function<void()> UICreatePlayer::onHintCareerMode;

void UICreatePlayer::awake() {
  instance = this;
  if (btCreate) btCreate->onClick.push_back([this] { createPlayer(); });
  if (inputField) {
    inputField->characterLimit = static_cast<int>(PlayerName::maxLength);
    inputField->onSubmit.push_back([this](std::string_view) { createPlayer(); });
  }
}

void UICreatePlayer::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UICreatePlayer::show(rv::Transform* parent) {
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
}

bool UICreatePlayer::validateFormat() const { return inputField && PlayerName::hasContent(inputField->value); }

void UICreatePlayer::createPlayer() {
  // A press of the button and a Return in the same frame make one player.
  if (created_) return;
  created_ = true;
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
  GameData::playerName = PlayerName::stored(inputField ? inputField->value : std::string());
  GameData::setPlayerName(GameData::playerName);
  GameData::setHasCreateName(true);
  GameData::saveData();
  if (UIHomePage::instance) UIHomePage::instance->enableControl();
  hide();
}

void UICreatePlayer::hide() {
  if (instance == this) instance = nullptr;
  if (onHintCareerMode) onHintCareerMode();
  // The named rider is guided to the career button until it is pressed.
  if (TurtorialManager::instance) TurtorialManager::instance->onHintCareerMode();
  // The panel manager forgets the dialog when it goes (its handle on the root).
  engine().destroy(&gameObject());
}

}  // namespace rivora
