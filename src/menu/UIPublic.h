#pragma once
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The menu's top bar, above every screen but the home page: the icon of the current screen, the money and
/// diamond counters, the achievements button with its marker for a reward waiting to be collected, and the back
/// button. Made by the panel manager from "UI/UIPublic" (this component on the panel's root, the widgets
/// references into it); hiding it destroys it.
class UIPublic : public rv::Behaviour<UIPublic> {
 public:
  static UIPublic* instance;

  UIPublic() = default;
  UIPublic(const UIPublic&) = default;

  // --- from the panel resource; a missing one is skipped ---
  rv::UIButton* btAchievement = nullptr;
  rv::UIButton* btBack = nullptr;
  rv::UIButton* btGold = nullptr;
  rv::UIButton* btMoney = nullptr;
  rv::UILabel* moneyValue = nullptr;
  rv::UILabel* goldValue = nullptr;
  /// The frame of a screen icon, shown with the career, quick race and garage icons.
  rv::GameObject* uiStateIcon = nullptr;
  rv::GameObject* careerIcon = nullptr;
  rv::GameObject* quickGameIcon = nullptr;
  rv::GameObject* selectMotoIcon = nullptr;
  rv::GameObject* storeIcon = nullptr;
  rv::GameObject* achievementIcon = nullptr;
  rv::GameObject* achievementHint = nullptr;

  void show();
  void hide();
  /// The icon of what is on screen: the store over a wallet screen, the achievements icon over theirs, else the
  /// state's own icon in its frame.
  void showIcon();
  /// The marker shows while some achievement has a reached step whose reward is still uncollected.
  void showAchievementHint();
  /// The counters show the money and diamonds as plain whole numbers.
  void refreshMoneyAndGold();
  void enableControl();
  void disableControl();
  /// Some achievement has a reached step whose reward waits (what the marker shows).
  static bool hasRewardWaiting();

  // --- button handlers ---
  void achievement();
  void back();
  void buyGold();
  void buyMoney();

  void awake() override;
  void onDestroy() override;
};

}  // namespace rivora
