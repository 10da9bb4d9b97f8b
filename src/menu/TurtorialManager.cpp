#include "menu/TurtorialManager.h"

#include <algorithm>
#include <vector>

#include "menu/MainMenuGameControl.h"
#include "menu/PlayAnimationWhenPause.h"
#include "menu/TurtorialLift.h"
#include "menu/TurtorialScreen.h"
#include "menu/UICareerMode.h"
#include "menu/UIHomePage.h"
#include "menu/UILevelItem.h"
#include "menu/UIPublic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "services/BannerSizer.h"
#include "race/GameController.h"

namespace rivora {

TurtorialManager* TurtorialManager::instance = nullptr;
TurtorialScreen* TurtorialManager::garage_ = nullptr;

namespace {

void showObject(rv::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

bool isGarageTurtorial(TurtorialType type) {
  return type >= TurtorialType::HintStart && type <= TurtorialType::HintBuySecondMoto;
}

}  // namespace

void TurtorialManager::awake() {
  instance = this;
  current = this;
}

void TurtorialManager::onDestroy() {
  // The lifted button may outlive the manager when the scene goes.
  if (lift_) lift_->onGone = nullptr;
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void TurtorialManager::setGarage(TurtorialScreen* garage) { garage_ = garage; }

// ---------------------------------------------------------------------------------------------------------------
// Starting and ending

void TurtorialManager::startTurtorial(TurtorialType type) {
  // Only the six steps: a value past them guides nothing and would leave the overlay up with no button to end it.
  if (type < TurtorialType::StartCareer || type >= TurtorialType::Null_End) return;
  if (GameData::readHadPassTutorial(static_cast<int>(type))) return;
  // Only with its button on screen: an overlay with nothing lifted above it could never be ended.
  const rv::UIButton* bt = guidedButton(type);
  if (!bt || !bt->gameObject().activeInHierarchy()) return;
  onTurtorialEnter(type);
}

void TurtorialManager::onButtonClick() { endTurtorial(); }

void TurtorialManager::endTurtorial() {
  if (isInTurtorial) onTurtorialExit(currentTurtorial);
  hasTouch = false;
}

void TurtorialManager::delayEndTurtorial(float time) { startRoutine(delayEnd(time)); }

rv::Routine TurtorialManager::delayEnd(float time) {
  co_await rv::waitSeconds(time);
  endTurtorial();
}

void TurtorialManager::onTurtorialEnter(TurtorialType type) {
  isInTurtorial = true;
  // A step replacing a running one takes its place; the first one's button goes back under the overlay.
  if (currentBt) setBtNormal(currentBt);
  currentTurtorial = type;
  showObject(background, true);
  // The hint comes with every step (the end of the last one hid it).
  showObject(txtTouchToContinue, true);
  currentBt = nullptr;
  setControls(type, false);
  sethighLight2Button(guidedButton(type));
  playAnimation(frameAnimation(), highLightShareAnim);
  // The home page's and the career map's buttons stand alone above the overlay; the garage's keep the frame.
  if (!isGarageTurtorial(type) && ojHighLight) ojHighLight->gameObject().setActive(false);
  placeHint();
}

void TurtorialManager::lateUpdate() {
  // The guided button may still be moving (the career map glides to its card): the hint follows it.
  if (isInTurtorial) placeHint();
}

void TurtorialManager::placeHint() {
  if (!txtTouchToContinue || !currentBt) return;
  auto* hint = txtTouchToContinue->getComponent<rv::UIWidget>();
  const auto* button = currentBt->gameObject().getComponent<rv::UIWidget>();
  if (!hint || !button) return;
  // Screen pixels from the bottom left, as the UI's world space is.
  auto extent = [](const rv::UIWidget& w, float& lo, float& hi) {
    rv::Vector3 c[4];
    w.worldCorners(c);
    lo = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    hi = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  };
  const rv::Vector2 scale = rootScale();
  float targetLo = 0.f, targetHi = 0.f, hintLo = 0.f, hintHi = 0.f;
  rv::Vector3 centre = extent(*button, targetLo, targetHi);
  const auto step = static_cast<std::size_t>(currentTurtorial);
  if (ojHighLight && ojHighLight->gameObject().activeInHierarchy() && step < highLightSize.size()) {
    // The frame at its resting size: its pulse must not move the hint.
    centre = ojHighLight->transform().position();
    targetLo = centre.y - 0.5f * highLightSize[step].y * scale.y;
    targetHi = centre.y + 0.5f * highLightSize[step].y * scale.y;
  }
  const rv::Vector3 hintCentre = extent(*hint, hintLo, hintHi);
  // The text's half height: a label's box may be taller than its one line, which sits at the box's centre.
  const auto* label = txtTouchToContinue->getComponent<rv::UILabel>();
  const float half = label ? 0.6f * label->fontSize * scale.y : std::max(0.5f * (hintHi - hintLo), 1.f);
  const float gap = 6.f * scale.y;  // design units between the hint and what it points at
  const rv::Screen& screen = engine().screen();
  const float bannerTop = static_cast<float>(BannerSizer::layoutFor(ApiAds::TypeBanner::BANNER,
                                                                    ApiAds::BannerPosition::BAWAH_TENGAH,
                                                                    screen.width, screen.height)
                                                 .height);
  float y = targetLo - gap - half;
  if (y - half < bannerTop) y = targetHi + gap + half;
  // The label's own anchor may sit off its box's centre: move the object by the difference.
  const rv::Vector3 at = txtTouchToContinue->transform().position();
  txtTouchToContinue->transform().setPosition({at.x + centre.x - hintCentre.x, at.y + y - hintCentre.y, at.z});
}

void TurtorialManager::onTurtorialExit(TurtorialType type) {
  isInTurtorial = false;
  const int flag = static_cast<int>(type);
  if (flag >= 0 && flag < TurtorialCount) {
    GameData::setHasPassTutorial(flag, true);
    GameData::saveData();
  }
  stopAnimation(frameAnimation(), highLightShareAnim);
  if (ojHighLight) ojHighLight->gameObject().setActive(false);
  showObject(background, false);
  showObject(txtTouchToContinue, false);
  setBtNormal(currentBt);
  currentBt = nullptr;
  setControls(type, true);
}

// ---------------------------------------------------------------------------------------------------------------
// The screens a step guides

rv::UIButton* TurtorialManager::guidedButton(TurtorialType type) const {
  switch (type) {
    case TurtorialType::StartCareer: return UIHomePage::instance ? UIHomePage::instance->btCareer : nullptr;
    case TurtorialType::FirstCity: {
      const UICareerMode* map = UICareerMode::instance;
      return map && !map->btSelectTrack.empty() ? map->btSelectTrack.front() : nullptr;
    }
    case TurtorialType::HintStart:
    case TurtorialType::HintUpgrade:
    case TurtorialType::HintNextMoto:
    case TurtorialType::HintBuySecondMoto: return garage_ ? garage_->turtorialButton(type) : nullptr;
    default: return nullptr;
  }
}

void TurtorialManager::setControls(TurtorialType type, bool on) {
  // A screen on its way out (its scene or its panel going) is left alone.
  auto live = [](const auto* screen) { return screen && !screen->gameObject().destroyed(); };
  if (type == TurtorialType::StartCareer) {
    if (UIHomePage* home = UIHomePage::instance; live(home)) on ? home->enableControl() : home->disableControl();
    return;
  }
  if (type != TurtorialType::FirstCity && !isGarageTurtorial(type)) return;
  if (UIPublic* bar = UIPublic::instance; live(bar)) on ? bar->enableControl() : bar->disableControl();
  if (type == TurtorialType::FirstCity) {
    if (UICareerMode* map = UICareerMode::instance; live(map)) on ? map->enableControl() : map->disableControl();
  } else if (garage_) {
    on ? garage_->enableControl() : garage_->disableControl();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The lifted button

rv::Vector2 TurtorialManager::rootScale() const {
  const rv::Transform* root = nullptr;
  if (MainMenuGameControl::instance && MainMenuGameControl::instance->thisRoot)
    root = &MainMenuGameControl::instance->thisRoot->transform();
  else if (GameController::instance && GameController::instance->thisRoot)
    root = &GameController::instance->thisRoot->transform();
  if (!root) return {1.f, 1.f};
  return {root->localScale().x, root->localScale().y};
}

int TurtorialManager::overlayDepth() const {
  const rv::UIPanel* own = gameObject().getComponentInParent<rv::UIPanel>();
  return own ? own->depth : 0;
}

rv::UIAnimation* TurtorialManager::frameAnimation() const {
  return ojHighLight ? ojHighLight->gameObject().getComponent<rv::UIAnimation>() : nullptr;
}

rv::GameObject& TurtorialManager::liftRoot(rv::UIButton& bt) {
  // A career card's picture, badge and labels lie beside its button, not under it: the whole card is lifted, or
  // its button's backdrop would stand above the overlay and cover them.
  if (rv::Transform* parent = bt.transform().parent())
    if (parent->gameObject().getComponent<UILevelItem>()) return parent->gameObject();
  return bt.gameObject();
}

void TurtorialManager::shiftDepths(rv::UIButton& bt, int by) {
  // Sprites, textures and labels alike: every drawn widget under the button.
  std::vector<rv::UIWidget*> widgets;
  liftRoot(bt).getComponentsInChildren(widgets, true);
  for (rv::UIWidget* w : widgets) w->depth += by;
}

void TurtorialManager::sethighLight2Button(rv::UIButton* bt) {
  if (!bt) return;
  const rv::Vector2 scale = rootScale();
  bt->setIsEnabled(true);
  const auto step = static_cast<std::size_t>(currentTurtorial);
  if (ojHighLight && step < highLightPosOffsetToBt.size()) {
    ojHighLight->gameObject().setActive(true);
    const rv::Vector3 offset = highLightPosOffsetToBt[step];
    ojHighLight->transform().setPosition(bt->transform().position() +
                                         rv::Vector3{offset.x * scale.x, offset.y * scale.y, 0.f});
    ojHighLight->setSize(highLightSize[step].x, highLightSize[step].y);
  }
  shiftDepths(*bt, liftDepth);
  // Widgets sort by their panel first: a panel of its own at the overlay's depth brings the raised widgets above
  // the overlay (which lies at low depths on its panel) wherever the button's screen sits.
  rv::GameObject& o = liftRoot(*bt);
  liftPanel_ = o.addComponent<rv::UIPanel>();
  liftPanel_->depth = overlayDepth();
  lift_ = o.addComponent<TurtorialLift>();
  lift_->onGone = [this] { liftedButtonGone(); };
  currentBt = bt;
}

void TurtorialManager::setBtNormal(rv::UIButton* bt) {
  if (!bt || bt != currentBt) return;
  shiftDepths(*bt, -liftDepth);
  if (lift_) {
    lift_->onGone = nullptr;
    engine().destroy(lift_);
  }
  if (liftPanel_) engine().destroy(liftPanel_);
  lift_ = nullptr;
  liftPanel_ = nullptr;
}

void TurtorialManager::liftedButtonGone() {
  currentBt = nullptr;
  lift_ = nullptr;
  liftPanel_ = nullptr;
  // Its screen went without the button being pressed: the step is left, not passed (it runs again on the next
  // visit), and the overlay goes with it, since nothing above it could end it now. (When the whole scene goes,
  // nothing is left to tidy.)
  if (!isInTurtorial || gameObject().destroyed()) return;
  const TurtorialType left = currentTurtorial;
  isInTurtorial = false;
  currentTurtorial = TurtorialType::Null;
  stopAnimation(frameAnimation(), highLightShareAnim);
  if (ojHighLight) ojHighLight->gameObject().setActive(false);
  showObject(background, false);
  showObject(txtTouchToContinue, false);
  // The screen that held the button is going with it; only the top bar stays to be given back.
  if (left != TurtorialType::StartCareer)
    if (UIPublic* bar = UIPublic::instance; bar && !bar->gameObject().destroyed()) bar->enableControl();
}

// ---------------------------------------------------------------------------------------------------------------
// Animations

void TurtorialManager::playAnimation(rv::UIAnimation* anim, std::string_view name, bool isPauseGame) {
  if (!anim) return;
  if (isPauseGame) {
    if (PlayAnimationWhenPause* player = PlayAnimationWhenPause::instance()) {
      anim->play(name);
      player->playAnimation({anim, std::string(name)});
    }
    return;
  }
  anim->play(name);
}

void TurtorialManager::stopAnimation(rv::UIAnimation* anim, std::string_view name, bool isPauseGame) {
  if (!anim) return;
  if (isPauseGame) {
    if (PlayAnimationWhenPause* player = PlayAnimationWhenPause::instance()) player->stopAnimation({anim, std::string(name)});
  }
  anim->stop(name);
}

}  // namespace rivora
