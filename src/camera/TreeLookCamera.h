#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Turns a flat tree card about the vertical axis so that its face is towards the main camera.
class TreeLookCamera : public rv::Behaviour<TreeLookCamera>, public rv::Engine::DrawPreparer {
 public:

  TreeLookCamera() = default;
  TreeLookCamera(const TreeLookCamera&) = default;

  rv::Transform* mainCamera = nullptr;  ///< the object tagged "MainCamera", found when first enabled

  void start() override;
  void onEnable() override;
  void onDisable() override;
  /// Turns the card when a frame is drawn, after the cameras have moved: a race nobody watches turns no trees.
  void prepareDraw() override;
};

}  // namespace rivora
