#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Component.h"

namespace rv {
class Camera;
class RenderTexture;
}  // namespace rv

namespace rivora {

/// A camera that draws one eye into an off-screen image of the scene's: the plain alternative to PostRender for a
/// rig that places its own two cameras. At start it takes its object's camera and makes the image its target.
class Eye : public rv::Behaviour<Eye> {
 public:
  Eye() = default;
  Eye(const Eye&) = default;

  rv::Camera* eyeCam = nullptr;
  /// The image the eye draws into (a scene gives its size; code may hand over a shared one before start).
  std::shared_ptr<rv::RenderTexture> stereoScreen;

  void start() override;
  std::string_view typeName() const override { return "Eye"; }
};

}  // namespace rivora
