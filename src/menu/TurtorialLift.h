#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace rivora {

/// Put by the tutorial on the button it lifts, beside the panel that lifts it: when the button's screen is
/// destroyed while the step runs, it tells the tutorial, which then forgets the button instead of holding it.
class TurtorialLift : public rv::Behaviour<TurtorialLift> {
 public:
  std::function<void()> onGone;

  std::string_view typeName() const override { return "TurtorialLift"; }
  void onDestroy() override {
    if (auto gone = std::move(onGone)) gone();
  }
};

}  // namespace rivora
