#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class Transform;
class UIWidget;

/// Shows `value` (0..1) on its `foreground`: a filled sprite gets it as its fill amount, any other widget is
/// sized to that share of its full width (or height when `vertical`), measured when the bar wakes. A `thumb`,
/// when set, sits at the value's end of the bar. `numberOfSteps` above 1 snaps the value to that many steps.
class UIProgressBar : public Behaviour<UIProgressBar> {
 public:
  UIProgressBar() = default;
  UIProgressBar(const UIProgressBar& o);

  float value = 1.f;
  UIWidget* foreground = nullptr;
  Transform* thumb = nullptr;
  bool vertical = false;
  int numberOfSteps = 0;
  /// Called with the new value when it changes.
  std::vector<std::function<void(float)>> onChange;

  std::string_view typeName() const override { return "UIProgressBar"; }
  void awake() override;
  void update() override;
  /// Sets the value (clamped and snapped) and shows it now.
  void setValue(float v);
  /// The foreground's full size along the bar, design units.
  float fullLength() const { return fullLength_; }

 protected:
  void apply();
  float snapped(float v) const;

 private:
  float fullLength_ = 0.f;
  float shown_ = -1.f;
};

}  // namespace rv
