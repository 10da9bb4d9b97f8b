#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace rv {
class Transform;
class UIButton;
}  // namespace rv

namespace rivora {

/// A notice with one button over the home page, from "UI/UIVRPopWindow" (this component on its root): the home
/// page's VR button shows it on a device without a tilt sensor, to say that the VR ride steers by keys there.
class UIVRPopWindow : public rv::Behaviour<UIVRPopWindow> {
 public:
  static UIVRPopWindow* instance;

  UIVRPopWindow() = default;
  UIVRPopWindow(const UIVRPopWindow&) = default;

  rv::UIButton* btOK = nullptr;

  /// Attaches under `parent` (none: where it is) and sets every scale in the dialog back to 1.
  void show(rv::Transform* parent);
  /// Destroys the dialog (at the end of the frame; `instance` is cleared at once).
  void hide();
  /// Plays the button sound, closes the notice and gives the home page its buttons back.
  void ok();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIVRPopWindow"; }
};

}  // namespace rivora
