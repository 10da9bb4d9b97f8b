#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace rv {
class Transform;
class UIButton;
class UIInput;
}  // namespace rv

namespace rivora {

/// The create-player dialog of the first launch, from "UI/UICreatePlayer" (this component on its root): a name
/// field (typed on the keyboard, or tapped, which opens the system's text input) and a create button; Return in
/// the field creates too. The name is stored as PlayerName makes it fit (its rules are there); a name with nothing
/// but white space is "Player". Closing it starts the home page's career step of the tutorial. While it is up the
/// menu's back key does nothing.
class UICreatePlayer : public rv::Behaviour<UICreatePlayer> {
 public:
  static UICreatePlayer* instance;

  UICreatePlayer() = default;
  UICreatePlayer(const UICreatePlayer&) = default;

  // --- from the panel ---
  rv::UIButton* btCreate = nullptr;
  rv::UIInput* inputField = nullptr;

  /// Called as the dialog goes, before it is destroyed: starts the tutorial's career step. The tutorial sets it
  /// while it is in the scene; without it the dialog just goes.
  static std::function<void()> onHintCareerMode;

  /// Attaches under `parent` (none: where it is), every scale back to 1; the field is capped to a name's length.
  void show(rv::Transform* parent);
  /// Starts the tutorial's career step, then destroys the dialog (`instance` is cleared at once).
  void hide();
  /// The field holds something other than white space.
  bool validateFormat() const;

  /// Click handler (plays the button sound first): stores the name, then gives the home page its buttons back and
  /// goes.
  void createPlayer();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UICreatePlayer"; }

 private:
  bool created_ = false;
};

}  // namespace rivora
