#pragma once
#include "platform/core/Component.h"

namespace rv {
class Engine;
class UIButton;
}  // namespace rv

namespace rivora {

/// The rating prompt after a race, from the panel resource "UI/UIRate" (this component on its root). Showing it
/// counts as having rated, so it is offered until the player has seen it once. Closing it, either way, gives the
/// results panel its buttons back and destroys the prompt.
class UIRate : public rv::Behaviour<UIRate> {
 public:
  static UIRate* instance;
  static constexpr const char* panelResource = "UI/UIRate";

  UIRate() = default;
  UIRate(const UIRate&) = default;

  // --- widgets, found by name under the panel when it wakes ---
  rv::UIButton* btYes = nullptr;
  rv::UIButton* btNo = nullptr;

  /// The results panel's call for the prompt: made from its panel resource if there is none (under the race's panel
  /// manager when there is one), then shown.
  static void showRate(rv::Engine& engine);
  /// Attaches under the race's panel manager and records the prompt as seen (flushed at once).
  void show();
  /// Destroys the prompt (at the end of the frame; `instance` is cleared at once).
  void hide();
  /// Closes the prompt without rating (the back key does the same): the results panel's buttons come back.
  void noRate();
  /// Opens the store page, then closes like `noRate`.
  void gotoRate();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIRate"; }

 private:
  void close();
  bool closing_ = false;
};

}  // namespace rivora
