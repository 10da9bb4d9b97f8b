#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv {
class UITexture;
}

namespace rivora {

/// A picture that changes every 15 s while enabled, drawn from the packaged pictures `imageName` (uniformly, with
/// the cosmetic generator: it never touches a race's randomness). The previous picture stays on `imgFader` above
/// the new one and fades out over `fadeSeconds`.
class SpriteLoaderChanger : public rv::Behaviour<SpriteLoaderChanger> {
 public:
  static constexpr float firstWait = 0.1f;        ///< s before the first picture
  static constexpr float changeSeconds = 15.f;    ///< s between pictures
  static constexpr float shownShade = 180.f / 255.f;

  SpriteLoaderChanger() = default;
  SpriteLoaderChanger(const SpriteLoaderChanger&) = default;

  rv::UITexture* img = nullptr;
  rv::UITexture* imgFader = nullptr;
  std::vector<std::string> imageName;
  float fadeSeconds = 1.f;  ///< s the previous picture takes to fade out
  bool isChanger = false;
  bool isLoaded = false;
  /// Pictures shown so far (tests and logs).
  int changes = 0;

  std::string_view typeName() const override { return "SpriteLoaderChanger"; }
  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// Loads one picture now.
  void loadOne();

 private:
  rv::Routine cycle();
  rv::RoutineHandle cycle_;
  float fade_ = 0.f;
};

}  // namespace rivora
