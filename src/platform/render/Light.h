#pragma once
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

/// The scene's sun: a directional light shining along its object's forward axis (+z).
class Light : public Behaviour<Light> {
 public:
  Color color = Color::white();
  float intensity = 1.f;

  std::string_view typeName() const override { return "Light"; }
};

}  // namespace rv
