#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv {
class UITexture;
}

namespace rivora {

/// Puts a fixed picture that ships in the package (`imageName`) into `img` (its own picture widget when the scene
/// names none): black until it is there, then a soft grey tint (180 of 255) so that text over it reads.
class SpriteLoader : public rv::Behaviour<SpriteLoader> {
 public:
  /// The tint of a loaded picture, 0..1 (180 of 255).
  static constexpr float shownShade = 180.f / 255.f;

  SpriteLoader() = default;
  SpriteLoader(const SpriteLoader&) = default;

  rv::UITexture* img = nullptr;
  std::string imageName;
  bool loaded = false;

  std::string_view typeName() const override { return "SpriteLoader"; }
  void awake() override;
  void start() override;

 private:
  rv::Routine load();
  rv::RoutineHandle routine_;
};

}  // namespace rivora
