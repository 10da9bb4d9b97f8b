#include "ui/UIRate.h"

#include <string_view>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIButton.h"
#include "services/Platform.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"
#include "ui/UIComplete.h"
#include "ui/UIControlInPlay.h"

namespace rivora {

UIRate* UIRate::instance = nullptr;

void UIRate::awake() {
  instance = this;
  btYes = panelWidget<rv::UIButton>(transform(), "btYes");
  btNo = panelWidget<rv::UIButton>(transform(), "btNo");
  if (btYes) btYes->onClick.push_back([this] { gotoRate(); });
  if (btNo) btNo->onClick.push_back([this] { noRate(); });
}

void UIRate::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIRate::showRate(rv::Engine& engine) {
  if (!instance && engine.hasResources() && engine.hasRegistry()) {
    // Under the panel manager when there is one; the prompt attaches itself there when shown in any case.
    rv::Transform* parent = UIControlInPlay::instance ? &UIControlInPlay::instance->transform() : nullptr;
    if (auto prefab = engine.resources().load<rv::Prefab>(panelResource))
      prefab->instantiate(engine, engine.registry(), parent);
  }
  if (instance) instance->show();
}

void UIRate::show() {
  if (UIControlInPlay* panels = UIControlInPlay::instance; panels && transform().parent() != &panels->transform())
    transform().setParent(&panels->transform(), false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
  GameData::setHasRate(true);
  GameData::saveData();
}

void UIRate::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIRate::gotoRate() {
  if (closing_) return;
  Platform::rating();
  close();
}

void UIRate::noRate() { close(); }

void UIRate::close() {
  if (closing_) return;  // a second click in the same frame closes nothing more
  closing_ = true;
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
  if (UIComplete::instance) UIComplete::instance->enableControl();
  // The prompt is gone for the results panel at once, though the object goes at the end of the frame.
  hide();
}

}  // namespace rivora
