#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace rv {
class Engine;
class Transform;
class UIButton;
}  // namespace rv

namespace rivora {

/// The main menu's quit dialog, from the panel resource "UI/UIExit" (this component on its root): yes quits the
/// game after saving, no closes the dialog, "more games" opens the maker's store page. It has two layouts: without
/// an advert the frame sits in the middle (`pos1Bottom`, `pos1Title`); with a full-screen small advert below it the
/// frame moves up out of its way (`pos2Bottom`, `pos2Title`).
class UIExit : public rv::Behaviour<UIExit> {
 public:
  static UIExit* instance;
  static constexpr const char* panelResource = "UI/UIExit";

  UIExit() = default;
  UIExit(const UIExit&) = default;

  // --- widgets, found by name under the panel when it wakes ---
  rv::UIButton* btYes = nullptr;
  rv::UIButton* btNo = nullptr;
  rv::UIButton* btMoreGame = nullptr;
  rv::Transform* pos1Bottom = nullptr;
  rv::Transform* pos1Title = nullptr;
  rv::Transform* pos2Bottom = nullptr;
  rv::Transform* pos2Title = nullptr;
  /// The moving parts: the buttons' row and the title.
  rv::Transform* bottom = nullptr;
  rv::Transform* title = nullptr;

  /// The no button's action: the menu's panel manager sets its `hideExit` here (which also gives the home page
  /// its buttons back); without one the dialog only hides itself.
  std::function<void()> onHideExit;

  /// Attaches under `parent` (the panel manager), every scale back to 1, the no-advert layout.
  void show(rv::Transform* parent);
  /// Destroys the dialog (at the end of the frame; `instance` is cleared at once).
  void hide();
  /// Puts the moving parts under the anchors of the layout with (true) or without (false) an advert.
  void refreshLayout(bool willShowAds);
  /// The full-screen small advert closed: back to the no-advert layout.
  void onPlatfomFullScreenSmallClosed();

  // --- click handlers; each first plays the button sound ---
  void quitGame();
  void hideExit();
  void showMoreGame();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIExit"; }
};

}  // namespace rivora
