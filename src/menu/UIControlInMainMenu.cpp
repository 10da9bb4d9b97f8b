/*
 * Makes, shows and destroys the menu's panels and decides what the back key closes. Panels are
 * tracked in two ways: the home page, career map, quick race list and top bar through their own
 * static instance pointers, the rest through cells in slots_, which awake must create before
 * openSlot can attach a panel to one. A screen change runs hideScreens first and then makes or
 * reuses its panel, while a dialog goes straight to openSlot and leaves the screen below in place.
 * The back key is polled in update and works down from the pop-up to the wallet flags and then to
 * the game state.
 */
#include "menu/UIControlInMainMenu.h"

#include <typeinfo>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/TurtorialManager.h"
#include "menu/UICareerMode.h"
#include "menu/UICreatePlayer.h"
#include "menu/UIHomePage.h"
#include "menu/UIPopWindow.h"
#include "menu/UIPublic.h"
#include "menu/UIQuickStart.h"
#include "menu/UISelectMoto.h"
#include "menu/UISetting.h"
#include "menu/UIVRHintWindow.h"
#include "menu/UIVRPopWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "services/ApiAds.h"
#include "ui/PanelTree.h"
#include "ui/UIExit.h"

namespace rivora {

UIControlInMainMenu* UIControlInMainMenu::instance = nullptr;

namespace {

// The typed screens' places in hideScreens, after the slots.
constexpr int homeScreen = 100;
// hideScreens compares one int with both these numbers and the SlotIndex values, so they must stay
// clear of the range 0 to SlotCount, or keeping a slot would also keep a typed screen.
constexpr int careerScreen = 101;
constexpr int quickScreen = 102;

}  // namespace

const char* UIControlInMainMenu::resourceOf(SlotIndex slot) {
  switch (slot) {
    case SelectMotoSlot: return selectMotoResource;
    case MoneySlot: return moneyResource;
    case GoldSlot: return goldResource;
    case AchievementSlot: return achievementResource;
    case ExitSlot: return exitResource;
    case CreatePlayerSlot: return createPlayerResource;
    case SettingSlot: return settingResource;
    case PopWindowSlot: return popWindowResource;
    case VrHintSlot: return vrHintResource;
    case VrPopSlot: return vrPopResource;
    case DailyBonusSlot: return dailyBonusResource;
    case SaleSlot: return saleResource;
    // Listed in place of a default, so that a compiler that checks enum switches can point out a
    // slot added without its resource.
    case SlotCount: break;
  }
  return "";
}

// The exit dialog skips the exists test in makePanel, so its absence shows up as a failed load and
// not as a debug line.
bool UIControlInMainMenu::optional(SlotIndex slot) { return slot != ExitSlot; }

void UIControlInMainMenu::awake() {
  instance = this;
  // The cell is what is shared, and it owns nothing of the panel: openSlot hands the same cell to
  // the PanelHandle on the panel's root, and closeSlot empties it.
  for (PanelHandle::Slot& s : slots_) s = std::make_shared<rv::GameObject*>(nullptr);
}

void UIControlInMainMenu::onDestroy() {
  // A newer manager may already have taken the pointer in its own awake; the test keeps the old
  // one from clearing it.
  if (instance == this) instance = nullptr;
}

rv::GameObject* UIControlInMainMenu::makePanel(const char* resource, bool optionalPanel) {
  // Without a resource store (bare tests) there are no panels.
  if (!engine().hasResources() || !engine().hasRegistry()) return nullptr;
  rv::Resources& store = engine().resources();
  if (optionalPanel && !store.exists(typeid(rv::Prefab), resource)) {
    rv::Log::debug("MainMenu: no panel \"", resource, "\" in this build");
    return nullptr;
  }
  auto prefab = store.load<rv::Prefab>(resource);
  // The panel becomes a child of this manager's transform. Null comes back for a prefab that did
  // not load, so callers test the result or the panel's instance.
  return prefab ? prefab->instantiate(engine(), engine().registry(), &transform()) : nullptr;
}

// The way to read a slot: it answers null for an empty cell and also for a panel that was
// destroyed but is still in the cell, so callers need not tell the two apart.
rv::GameObject* UIControlInMainMenu::slotObject(SlotIndex slot) const {
  rv::GameObject* o = slots_[slot] ? *slots_[slot] : nullptr;
  return o && !o->destroyed() ? o : nullptr;
}

rv::GameObject* UIControlInMainMenu::openSlot(SlotIndex slot) {
  rv::GameObject* o = slotObject(slot);
  // A panel that is already up is reused, so opening a slot twice never makes a second copy; it is
  // just activated again and has its scales reset.
  if (!o) {
    o = makePanel(resourceOf(slot), optional(slot));
    if (!o) return nullptr;
    PanelHandle::attach(*o, slots_[slot]);
  }
  o->setActive(true);
  resetScalesBelow(o->transform());
  return o;
}

void UIControlInMainMenu::closeSlot(SlotIndex slot) {
  if (rv::GameObject* o = slotObject(slot)) {
    *slots_[slot] = nullptr;
    // The cell is emptied before this call, so slotObject answers null from then on and an
    // openSlot that follows at once makes a fresh panel.
    engine().destroy(o);
  }
}

// Searches the slots only. The home page, career map, quick race list and top bar are not in them,
// so for those resources this gives null, and isOpen false, even while they are showing.
rv::GameObject* UIControlInMainMenu::panelObject(std::string_view resource) const {
  for (int i = 0; i < SlotCount; ++i)
    if (resource == resourceOf(static_cast<SlotIndex>(i))) return slotObject(static_cast<SlotIndex>(i));
  return nullptr;
}

bool UIControlInMainMenu::isOpen(std::string_view resource) const { return panelObject(resource) != nullptr; }

void UIControlInMainMenu::releaseUnusedAssets() {
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
}

// ---------------------------------------------------------------------------------------------------------------
// Screens

void UIControlInMainMenu::hideScreens(int keep) {
  // The typed screens go through their own hide, which does more than closeSlot would. A missing
  // instance means the screen is not up.
  if (keep != homeScreen && UIHomePage::instance) UIHomePage::instance->hide();
  if (keep != careerScreen && UICareerMode::instance) UICareerMode::instance->hide();
  if (keep != quickScreen && UIQuickStart::instance) UIQuickStart::instance->hide();
  // Only the four screen slots are closed here, so a dialog survives a change of screen. With
  // GoldSlot as `keep`, the three typed screens, garage, money and achievements go, and an open
  // gold panel stays to be reused by openSlot.
  for (SlotIndex s : {SelectMotoSlot, MoneySlot, GoldSlot, AchievementSlot})
    if (keep != s) closeSlot(s);
  releaseUnusedAssets();
}

void UIControlInMainMenu::showTopBar() {
  if (!UIPublic::instance) makePanel(publicResource, false);
  // The instance is tested again instead of using makePanel's result, so a bar that could not be
  // made is passed over. The screen functions below follow the same pattern.
  if (UIPublic::instance) UIPublic::instance->show();
}

void UIControlInMainMenu::hideTopBar() {
  if (UIPublic::instance) UIPublic::instance->hide();
}

void UIControlInMainMenu::showHomePage() {
  hideScreens(homeScreen);
  hideTopBar();
  if (!UIHomePage::instance) makePanel(homePageResource, false);
  if (UIHomePage::instance) UIHomePage::instance->show();
}

void UIControlInMainMenu::showSecondary() {
  hideScreens(careerScreen);
  showTopBar();
  if (!UICareerMode::instance) makePanel(careerModeResource, false);
  if (UICareerMode::instance) UICareerMode::instance->show();
}

void UIControlInMainMenu::showSelectTrack() {
  hideScreens(quickScreen);
  showTopBar();
  if (!UIQuickStart::instance) makePanel(quickStartResource, false);
  if (UIQuickStart::instance) UIQuickStart::instance->show();
}

bool UIControlInMainMenu::inBuild(SlotIndex slot) const {
  // Without a store the answer is yes, so showOverState keeps its flag raised in bare tests,
  // although openSlot then makes nothing.
  return !engine().hasResources() || engine().resources().exists(typeid(rv::Prefab), resourceOf(slot));
}

void UIControlInMainMenu::showSlotScreen(SlotIndex slot) {
  hideScreens(slot);
  showTopBar();
  // By now the old screen is gone and the bar is up, whether or not this succeeds. That is why
  // showOverState asks inBuild before it comes here.
  openSlot(slot);
}

void UIControlInMainMenu::showOverState(SlotIndex slot, bool UIControlInMainMenu::*flag) {
  // A wallet or achievement screen that this build lacks would leave the player facing an empty screen under the
  // bar: the state's own screen stays instead.
  if (!inBuild(slot)) {
    rv::Log::debug("MainMenu: no panel \"", resourceOf(slot), "\" in this build; the screen stays");
    // Left raised, the flag would make onBackKey spend a press on closing a screen that never
    // opened.
    this->*flag = false;
    return;
  }
  showSlotScreen(slot);
}

void UIControlInMainMenu::showSelectMoto() { showSlotScreen(SelectMotoSlot); }
void UIControlInMainMenu::showGold() { showOverState(GoldSlot, &UIControlInMainMenu::isShowGold); }
void UIControlInMainMenu::showMoney() { showOverState(MoneySlot, &UIControlInMainMenu::isShowMoney); }
void UIControlInMainMenu::showAchievement() { showOverState(AchievementSlot, &UIControlInMainMenu::isShowAchievement); }

// ---------------------------------------------------------------------------------------------------------------
// Dialogs

void UIControlInMainMenu::enableHomePage() {
  if (UIHomePage::instance) UIHomePage::instance->enableControl();
}

void UIControlInMainMenu::disableHomePage() {
  if (UIHomePage::instance) UIHomePage::instance->disableControl();
}

void UIControlInMainMenu::showDialog(SlotIndex slot, bool disableHome) {
  // A dialog that cannot be made leaves the page as it was: its buttons must not stay off with nothing to close.
  if (openSlot(slot) && disableHome) disableHomePage();
}

void UIControlInMainMenu::hideDialog(SlotIndex slot, bool enableHome) {
  // An empty slot is no obstacle: the home page still gets its buttons back when `enableHome` is
  // set.
  closeSlot(slot);
  if (enableHome) enableHomePage();
  releaseUnusedAssets();
}

void UIControlInMainMenu::showExit() {
  showDialog(ExitSlot, true);
  // Its no button closes it through here, so that the page gets its buttons back.
  if (rv::GameObject* o = slotObject(ExitSlot))
    if (UIExit* dialog = o->getComponent<UIExit>()) {
      // The handler captures nothing and looks the manager up when it is called, so it does
      // nothing once the manager is gone.
      dialog->onHideExit = [] {
        if (instance) instance->hideExit();
      };
      dialog->show(&transform());
    }
}
void UIControlInMainMenu::hideExit() { hideDialog(ExitSlot, true); }
// There is no matching hide here: the dialog enables the home page and destroys itself once the
// name is stored.
void UIControlInMainMenu::showCreateName() {
  showDialog(CreatePlayerSlot, true);
  if (rv::GameObject* o = slotObject(CreatePlayerSlot))
    if (UICreatePlayer* dialog = o->getComponent<UICreatePlayer>()) dialog->show(&transform());
}
void UIControlInMainMenu::showSetting() {
  showDialog(SettingSlot, true);
  if (rv::GameObject* o = slotObject(SettingSlot))
    if (UISetting* dialog = o->getComponent<UISetting>()) dialog->show(&transform());
}
void UIControlInMainMenu::hideSetting() { hideDialog(SettingSlot, true); }
void UIControlInMainMenu::showPopWindow() {
  // The home page's buttons are left alone, here and in hidePopWindow; backFromPopWindow enables
  // the top bar and the garage instead.
  showDialog(PopWindowSlot, false);
  // Shown again when it is already up: a new reason gets its own text.
  if (rv::GameObject* o = slotObject(PopWindowSlot))
    if (UIPopWindow* dialog = o->getComponent<UIPopWindow>()) dialog->show(&transform());
}
void UIControlInMainMenu::hidePopWindow() { hideDialog(PopWindowSlot, false); }
void UIControlInMainMenu::showVrHintVindow() {
  showDialog(VrHintSlot, true);
  if (rv::GameObject* o = slotObject(VrHintSlot))
    if (UIVRHintWindow* dialog = o->getComponent<UIVRHintWindow>()) dialog->show(&transform());
}
// Unlike the other dialogs that switch the home page off, this one and the VR pop-up do not switch
// it on again, so a caller that returns to the page must call enableHomePage as backOnHomePage
// does.
void UIControlInMainMenu::hideVrHintWindow() { hideDialog(VrHintSlot, false); }
void UIControlInMainMenu::showVrPopWindow() {
  showDialog(VrPopSlot, true);
  if (rv::GameObject* o = slotObject(VrPopSlot))
    if (UIVRPopWindow* dialog = o->getComponent<UIVRPopWindow>()) dialog->show(&transform());
}
void UIControlInMainMenu::hideVrPopWindow() { hideDialog(VrPopSlot, false); }
void UIControlInMainMenu::showDailyBonus() { showDialog(DailyBonusSlot, true); }
void UIControlInMainMenu::hideDailyBonus() {
  // The dialog took the banner down while it was up.
  const bool wasOpen = slotObject(DailyBonusSlot) != nullptr;
  // This empties the slot, so `wasOpen` has to be read before it. A call with no dialog up leaves
  // the banner alone.
  hideDialog(DailyBonusSlot, true);
  if (wasOpen) ApiAds::ShowBanner();
}
void UIControlInMainMenu::showSale() { showDialog(SaleSlot, true); }
void UIControlInMainMenu::hideSale() { hideDialog(SaleSlot, true); }

// ---------------------------------------------------------------------------------------------------------------
// The back key

void UIControlInMainMenu::update() {
  if (engine().hasInput() && engine().input().backPressed()) onBackKey();
}

void UIControlInMainMenu::onBackKey() {
  // Not while the loading overlay is up, nor while a tutorial step runs (the step ends only by its button).
  if (FakeLoading::instance) return;
  if (TurtorialManager::instance && TurtorialManager::instance->isInTurtorial) return;
  MainMenuGameControl* menu = MainMenuGameControl::instance;
  if (!menu) return;
  // The pop-up comes first because it lies over everything else. The press is used up here even
  // when no reason flag is set and nothing closes.
  if (isShowPopWindow) {
    backFromPopWindow();
    return;
  }
  // The wallet and achievement screens close by bringing the state's own screen back.
  for (bool* flag : {&isShowGold, &isShowMoney, &isShowAchievement}) {
    // One press closes one screen, in the order of the list: with gold and money both raised, the
    // first press lowers only gold.
    if (!*flag) continue;
    menu->setState_2(GlobalData::gameState, false);
    *flag = false;
    return;
  }
  switch (GlobalData::gameState) {
    case GameState::HomePage: backOnHomePage(); break;
    case GameState::CareerUI:
    case GameState::QuickStart: menu->setState(GameState::HomePage); break;
    // The key always leads from the garage to the career map, even for free ride (the top bar's back differs).
    case GameState::SelectMoto: menu->setState(GameState::CareerUI); break;
    // In other states the key does nothing.
    default: break;
  }
}

void UIControlInMainMenu::backFromPopWindow() {
  MainMenuGameControl* menu = MainMenuGameControl::instance;
  if (isShowGoldNotEnoughPop || isShowMoneyNotEnoughPop) {
    isShowGoldNotEnoughPop = false;
    isShowMoneyNotEnoughPop = false;
    isShowPopWindow = false;
    hidePopWindow();
    if (UIPublic::instance) UIPublic::instance->enableControl();
    if (UISelectMoto::instance) UISelectMoto::instance->enableControl();
    // The state itself does not change; passing the current one brings back the screen under the
    // pop-up.
    menu->setState_2(GlobalData::gameState, false);
  } else if (isShowVideoReward) {
    isShowVideoReward = false;
    isShowPopWindow = false;
    hidePopWindow();
    if (UIPublic::instance) {
      UIPublic::instance->enableControl();
      // The bar may have been showing old balances while the pop-up was up. This branch does not
      // set the state again, so the screen below stays as it is.
      UIPublic::instance->refreshMoneyAndGold();
    }
    if (UISelectMoto::instance) UISelectMoto::instance->enableControl();
    // (Then the money panel or the diamond panel gets its controls back, once they exist.)
  }
}

void UIControlInMainMenu::backOnHomePage() {
  // The player must first give a name.
  if (slotObject(CreatePlayerSlot)) return;
  // One press closes one dialog, the first found in this order. With none up the exit dialog
  // opens, and the next press finds it in its slot and closes it.
  if (slotObject(DailyBonusSlot)) {
    hideDailyBonus();
  } else if (slotObject(VrPopSlot)) {
    hideVrPopWindow();
    enableHomePage();
  } else if (slotObject(VrHintSlot)) {
    hideVrHintWindow();
    enableHomePage();
  } else if (slotObject(SettingSlot)) {
    hideSetting();
  } else if (slotObject(SaleSlot)) {
    hideSale();
  } else if (slotObject(ExitSlot)) {
    hideExit();
  } else {
    showExit();
  }
}

}  // namespace rivora
