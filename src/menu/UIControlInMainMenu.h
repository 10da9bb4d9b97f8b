#pragma once
#include <string_view>

#include "menu/PanelHandle.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The main menu's panel manager. It makes each panel from its resource on first use, under its own object, and
/// destroys it on hide. Screens are exclusive: showing one hides the others (home page, career map, quick race
/// list, garage, money, diamonds, achievements) and, except for the home page, brings the top bar. Dialogs lie over
/// the current screen and switch the home page's buttons off while they are up. It also owns the back key.
///
/// Every panel but the exit dialog is opened only when its resource is in the build (the headset ride's hint and
/// pop-up are not yet): without it a dialog or a screen does nothing and the current screen stays up, and the
/// garage's state still switches (its screen then shows the top bar alone).
class UIControlInMainMenu : public rv::Behaviour<UIControlInMainMenu> {
 public:
  static constexpr const char* homePageResource = "UI/UIHomePage";
  static constexpr const char* careerModeResource = "UI/UICareerMode";
  static constexpr const char* quickStartResource = "UI/UIQuickStart";
  static constexpr const char* selectMotoResource = "UI/UISelecteMoto";
  static constexpr const char* moneyResource = "UI/UIMoney";
  static constexpr const char* goldResource = "UI/UIGold";
  static constexpr const char* achievementResource = "UI/UIAchievement";
  static constexpr const char* publicResource = "UI/UIPublic";
  static constexpr const char* exitResource = "UI/UIExit";
  static constexpr const char* createPlayerResource = "UI/UICreatePlayer";
  static constexpr const char* settingResource = "UI/UISetting";
  static constexpr const char* popWindowResource = "UI/UIPopWindow";
  static constexpr const char* vrHintResource = "UI/UIVRHintWindow";
  static constexpr const char* vrPopResource = "UI/UIVRPopWindow";
  static constexpr const char* dailyBonusResource = "UI/UIDailyBonus";
  static constexpr const char* saleResource = "UI/UISale";

  static UIControlInMainMenu* instance;

  UIControlInMainMenu() = default;
  UIControlInMainMenu(const UIControlInMainMenu&) = default;

  /// A wallet or achievement screen is open over the current state.
  bool isShowAchievement = false;
  bool isShowGold = false;
  bool isShowMoney = false;
  /// The garage was entered for free ride.
  bool isFreePlay = false;
  /// The pop-up dialog is open, and why.
  bool isShowPopWindow = false;
  bool isShowMoneyNotEnoughPop = false;
  bool isShowGoldNotEnoughPop = false;
  bool isShowVideoReward = false;

  // --- screens ---
  void showHomePage();
  /// The career map.
  void showSecondary();
  /// The quick race list.
  void showSelectTrack();
  void showSelectMoto();
  void showGold();
  void showMoney();
  void showAchievement();

  // --- dialogs ---
  void showExit();
  void hideExit();
  void showCreateName();
  void showSetting();
  void hideSetting();
  void showPopWindow();
  void hidePopWindow();
  void showVrHintVindow();
  void hideVrHintWindow();
  void showVrPopWindow();
  void hideVrPopWindow();
  void showDailyBonus();
  void hideDailyBonus();
  void showSale();
  void hideSale();

  /// The dialog made from `resource` is up.
  bool isOpen(std::string_view resource) const;
  /// The root of the panel made from `resource` by a slot of this manager (dialogs, the screens of other parts),
  /// or null.
  rv::GameObject* panelObject(std::string_view resource) const;

  /// What the back key does now (see the class comment of each case in the source).
  void onBackKey();
  /// Closes the pop-up as its no or ok button does (and the back key): the reason flags down, the top bar's
  /// buttons back, and the screen underneath as it was. Nothing for a pop-up with no reason.
  void backFromPopWindow();

  void awake() override;
  void update() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIControlInMainMenu"; }

 private:
  enum SlotIndex {
    SelectMotoSlot, MoneySlot, GoldSlot, AchievementSlot,
    ExitSlot, CreatePlayerSlot, SettingSlot, PopWindowSlot, VrHintSlot, VrPopSlot, DailyBonusSlot, SaleSlot,
    SlotCount
  };
  static const char* resourceOf(SlotIndex slot);
  /// Panels whose resource may be absent from a build: a missing one is skipped, not reported.
  static bool optional(SlotIndex slot);

  rv::GameObject* slotObject(SlotIndex slot) const;
  /// Makes a panel from `resource` under this object; null when it cannot (reported by the store unless
  /// `optional`, when an absent resource is only logged).
  rv::GameObject* makePanel(const char* resource, bool optional);
  /// The slot's panel, made when absent, shown (active, child scales 1); null when it cannot be made.
  rv::GameObject* openSlot(SlotIndex slot);
  /// Destroys the slot's panel, if any.
  void closeSlot(SlotIndex slot);
  /// Hides every screen but `keep` (one of the typed screens or a slot; -1 for none).
  void hideScreens(int keep);
  void showTopBar();
  void hideTopBar();
  /// The slot's resource is in this build (always true without a resource store).
  bool inBuild(SlotIndex slot) const;
  /// A screen of another part of the menu: exclusive, with the top bar.
  void showSlotScreen(SlotIndex slot);
  /// A wallet or achievement screen over the state, whose `flag` the caller raised: lowered again, and nothing
  /// changes, when the build lacks the screen.
  void showOverState(SlotIndex slot, bool UIControlInMainMenu::*flag);
  /// Opens a dialog: made and shown, then the home page's buttons off.
  void showDialog(SlotIndex slot, bool disableHome);
  void hideDialog(SlotIndex slot, bool enableHome);
  void enableHomePage();
  void disableHomePage();
  void releaseUnusedAssets();
  /// Back key on the home page.
  void backOnHomePage();

  PanelHandle::Slot slots_[SlotCount];
};

}  // namespace rivora
