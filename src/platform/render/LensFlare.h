#pragma once
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

/// A glow drawn at the object's position as an additive, camera-facing sprite (brake lights, checkpoint glares).
/// The game drives `brightness`; 0 draws nothing.
class LensFlare : public Behaviour<LensFlare> {
 public:
  float brightness = 1.f;  ///< scales the sprite's size and intensity
  Color color = Color::white();
  float size = 1.f;  ///< sprite width in metres at brightness 1

  std::string_view typeName() const override { return "LensFlare"; }
};

}  // namespace rv
