#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace rv {
class Input;
class Transform;
class UIButton;
}  // namespace rv

namespace rivora {

class MainMenuGameControl;

/// The dialog that leads from the home page's VR button into the VR ride, from "UI/UIVRHintWindow" (this
/// component on its root): ok goes to the ride through the VR loading screen, cancel closes it.
class UIVRHintWindow : public rv::Behaviour<UIVRHintWindow> {
 public:
  static constexpr const char* rideLevelName = "VRMode";

  static UIVRHintWindow* instance;
  /// The tilt notice has been shown in this run: the VR button opens this dialog from then on.
  static bool hasShownTiltNotice;

  UIVRHintWindow() = default;
  UIVRHintWindow(const UIVRHintWindow&) = default;

  // --- from the panel ---
  rv::UIButton* btOK = nullptr;
  rv::UIButton* btCancle = nullptr;

  /// The home page's VR button: on a device whose tilt sensor has not reported (a desktop), the notice about
  /// steering by keys first (UIVRPopWindow), once a run; otherwise this dialog.
  static void open(MainMenuGameControl& menu, const rv::Input* input);

  /// Attaches under `parent` (none: where it is) and sets every scale in the dialog back to 1.
  void show(rv::Transform* parent);
  /// Destroys the dialog (at the end of the frame; `instance` is cleared at once).
  void hide();

  // --- click handlers; each first plays the button sound ---
  void ok();
  void cancle();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIVRHintWindow"; }
};

}  // namespace rivora
