#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// On the root of a shown bike model: its colour variants, one child object per colour index, in child order.
class MotoShowPart : public rv::Behaviour<MotoShowPart> {
 public:
  MotoShowPart() = default;
  MotoShowPart(const MotoShowPart&) = default;

  /// The model's root.
  rv::GameObject* motoshow = nullptr;
  /// Colour index i ↦ its variant; filled from the root's children when the model wakes.
  std::vector<rv::GameObject*> colors;

  /// Makes exactly the variant `colorIndex` active; an index the model lacks leaves every variant as it is.
  void showColor(int colorIndex);
  /// The variant now active, or -1.
  int shownColor() const;

  void awake() override;
};

}  // namespace rivora
