#pragma once
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIProgressBar.h"

namespace rv {

/// A progress bar the player sets: a press or a drag on the bar's widget (the one on the slider's object, else
/// the foreground) puts the value where the pointer is along it.
class UISlider : public UIProgressBar, public UIEventHandler {
 public:
  UISlider() = default;
  UISlider(const UISlider&) = default;

  std::unique_ptr<Component> clone() const override { return std::make_unique<UISlider>(*this); }
  std::string_view typeName() const override { return "UISlider"; }
  void awake() override;

  void handlePress(bool pressed, const UIPointer& p) override;
  bool wantsDrag() const override { return true; }
  void handleDrag(const UIPointer& p) override;

 private:
  void setFrom(const UIPointer& p);
};

}  // namespace rv
