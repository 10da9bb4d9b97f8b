/*
 * Runs a panel of priced packs whose buttons only play the click sound. Waking looks up the pack
 * widgets by child name and wires the clicks, and starting calls the show step, which writes the
 * amounts into the labels found earlier. A static pointer names the live panel and is dropped as
 * soon as it is hidden.
 */
#include "menu/UIGold.h"

#include <string>

#include "menu/MenuSound.h"
#include "menu/UIControlInMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "ui/PanelTree.h"

namespace rivora {

UIGold* UIGold::instance = nullptr;

void UIGold::awake() {
  instance = this;
  // Sized with nulls first, so a missing pack leaves a gap and index k still means child "gold" +
  // k.
  btBuyGold.assign(packCount, nullptr);
  goldValueTXT.assign(packCount, nullptr);
  for (int i = 0; i < packCount; ++i) {
    rv::Transform* pack = transform().findDescendant("gold" + std::to_string(i));
    if (!pack) continue;
    const auto k = static_cast<std::size_t>(i);
    btBuyGold[k] = pack->gameObject().getComponent<rv::UIButton>();
    if (rv::Transform* t = pack->find("goldValueTXT")) goldValueTXT[k] = t->gameObject().getComponent<rv::UILabel>();
    if (btBuyGold[k]) btBuyGold[k]->onClick.push_back([this] { buyGold(); });
  }
  if (btRewardVideo) btRewardVideo->onClick.push_back([this] { playVideo(); });
}

void UIGold::start() { show(); }

void UIGold::onDestroy() {
  // A newer panel may have registered itself since this one was hidden; its pointer must survive
  // this late teardown.
  if (instance == this) instance = nullptr;
}

void UIGold::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  resetScalesBelow(transform());
  // Bounded by both lists, because the amounts come from the panel resource and may number fewer
  // than the labels.
  for (std::size_t k = 0; k < goldValueTXT.size() && k < goldValue.size(); ++k)
    if (goldValueTXT[k]) goldValueTXT[k]->text = std::to_string(goldValue[k]);
}

void UIGold::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIGold::enableControl() {
  for (rv::UIButton* b : btBuyGold)
    if (b) b->setIsEnabled(true);
  if (btRewardVideo) btRewardVideo->setIsEnabled(true);
}

void UIGold::disableControl() {
  for (rv::UIButton* b : btBuyGold)
    if (b) b->setIsEnabled(false);
  if (btRewardVideo) btRewardVideo->setIsEnabled(false);
}

void UIGold::buyGold() { playButtonSound(); }

void UIGold::playVideo() { playButtonSound(); }

}  // namespace rivora
