#pragma once

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The menu's pop-up, from "UI/UIPopWindow" (this component on its root). It tells why it is up by the panel
/// manager's reason flags, the first that is set winning: diamonds or money missing (yes opens the money panel, no
/// goes back to the screen underneath), or a video's reward paid (ok closes it).
class UIPopWindow : public rv::Behaviour<UIPopWindow> {
 public:
  static UIPopWindow* instance;
  static constexpr const char* goldNotEnoughText = "Diamond not enough,\nsure to buy?";
  static constexpr const char* moneyNotEnoughText = "Money not enough,\nsure to buy?";
  static constexpr const char* rewardMoneyText = "You get money 100!";
  static constexpr const char* rewardGoldText = "You get gold 1!";
  /// In the garage a video pays a diamond up to this many videos of the day, then money.
  static constexpr int garageGoldVideos = 6;

  UIPopWindow() = default;
  UIPopWindow(const UIPopWindow&) = default;

  // --- from the panel ---
  rv::UIButton* btYes = nullptr;
  rv::UIButton* btNo = nullptr;
  rv::UIButton* btOK = nullptr;
  rv::UILabel* description = nullptr;
  rv::GameObject* title = nullptr;
  rv::GameObject* iconCoin = nullptr;   ///< the diamond
  rv::GameObject* iconMoney = nullptr;

  /// Attaches under `parent` (none: where it is), every scale back to 1, then `showUI`.
  void show(rv::Transform* parent);
  /// Destroys the pop-up (at the end of the frame; `instance` is cleared at once).
  void hide();
  /// Title, text, icon and buttons for the reason that is set; nothing changes when none is.
  void showUI();

  // --- click handlers; each first plays the button sound ---
  void yes();
  void no();
  void ok();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIPopWindow"; }

 private:
  /// The question about something missing: no title, the icon of what is missing, yes and no.
  void showQuestion(const char* text, bool coin);
  /// A reward notice: the title, ok alone; the text and icon only when `text` is given.
  void showNotice(const char* text, bool coin);
  void showIcon(bool coin);
};

}  // namespace rivora
