#pragma once
#include "platform/core/Component.h"

namespace rv {
class UIButton;
}

namespace rivora {

/// The sale dialog over the home page. Its collect button only clicks (the store that would sell the offer is not
/// part of this game); when the sale runs is up to the menu controller. Made from "UI/UISale"; hiding destroys it.
class UISale : public rv::Behaviour<UISale> {
 public:
  static UISale* instance;

  UISale() = default;
  UISale(const UISale&) = default;

  // --- from the panel resource; a missing one is skipped ---
  rv::UIButton* btGet = nullptr;
  rv::UIButton* btClose = nullptr;

  void show();
  void hide();
  void enableControl();
  void disableControl();

  // --- button handlers ---
  void getCoin();
  void close();

  void awake() override;
  void onDestroy() override;
};

}  // namespace rivora
