#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The diamond screen: six diamond packs and a video button, none of which pays (no store sells here; the top
/// bar's diamond counter leads to the money screen instead). Made from "UI/UIGold"; the packs are the children
/// "gold0".."gold5", each a button with an amount label "goldValueTXT". Hiding destroys it.
class UIGold : public rv::Behaviour<UIGold> {
 public:
  static constexpr int packCount = 6;

  static UIGold* instance;

  UIGold() = default;
  UIGold(const UIGold&) = default;

  // --- from the panel resource ---
  /// The diamonds of each pack, as the labels show them.
  std::vector<int> goldValue;
  rv::UIButton* btRewardVideo = nullptr;

  // --- found when the panel wakes ---
  std::vector<rv::UIButton*> btBuyGold;
  std::vector<rv::UILabel*> goldValueTXT;

  void show();
  void hide();
  void enableControl();
  void disableControl();

  // --- button handlers ---
  void buyGold();
  void playVideo();

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace rivora
