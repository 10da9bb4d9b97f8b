/*
 * Runs the quit dialog. Waking looks up the widgets by name and wires the three buttons to their
 * handlers, and showing attaches the panel, resets its scales and starts it in the no-advert
 * layout. A layout change moves the button row and the title between two pairs of anchor
 * transforms.
 */
#include "ui/UIExit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"

namespace rivora {

UIExit* UIExit::instance = nullptr;

namespace {

void pressSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

}  // namespace

void UIExit::awake() {
  instance = this;
  btYes = panelWidget<rv::UIButton>(transform(), "btYes");
  btNo = panelWidget<rv::UIButton>(transform(), "btNo");
  btMoreGame = panelWidget<rv::UIButton>(transform(), "btMoreGame");
  pos1Bottom = transform().findDescendant("pos1Bottom");
  pos1Title = transform().findDescendant("pos1Title");
  pos2Bottom = transform().findDescendant("pos2Bottom");
  pos2Title = transform().findDescendant("pos2Title");
  bottom = transform().findDescendant("bottom");
  title = transform().findDescendant("title");
  if (btYes) btYes->onClick.push_back([this] { quitGame(); });
  if (btNo) btNo->onClick.push_back([this] { hideExit(); });
  if (btMoreGame) btMoreGame->onClick.push_back([this] { showMoreGame(); });
}

void UIExit::onDestroy() {
  // A newer dialog may have taken `instance` over in its awake(), so only the current holder
  // clears it.
  if (instance == this) instance = nullptr;
}

void UIExit::show(rv::Transform* parent) {
  // A null `parent` leaves the dialog where it is attached.
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
  refreshLayout(false);
}

void UIExit::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIExit::refreshLayout(bool willShowAds) {
  auto place = [](rv::Transform* part, rv::Transform* anchor) {
    // A missing part or anchor leaves that part where it was.
    if (!part || !anchor) return;
    // Reparenting comes first so that the zero position counts from the new anchor: with an
    // advert, `bottom` lands on `pos2Bottom`.
    part->setParent(anchor, false);
    part->setLocalPosition({0.f, 0.f, 0.f});
  };
  place(bottom, willShowAds ? pos2Bottom : pos1Bottom);
  place(title, willShowAds ? pos2Title : pos1Title);
}

void UIExit::onPlatfomFullScreenSmallClosed() { refreshLayout(false); }

void UIExit::quitGame() {
  pressSound();
  Platform::quitGame();
}

void UIExit::hideExit() {
  pressSound();
  // The callback replaces hide(), so whoever sets it must close the dialog.
  if (onHideExit) {
    onHideExit();
  } else {
    hide();
  }
}

void UIExit::showMoreGame() {
  pressSound();
  if (!ApiAds::MoreAppOnApplicationPlayStore()) ApiAds::ShowToast("The store could not be opened");
}

}  // namespace rivora
