#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace rv {

class Mesh;
class SkinnedMesh;
class Transform;

/// Deforms a skinned mesh by its skeleton on the CPU, whenever a frame is drawn, into the run-time mesh of this
/// object's MeshFilter, which its MeshRenderer draws (materials as for any mesh: submesh i with material i). A race
/// that is not drawn (headless) never pays for the deforming.
///
/// The bones are the nodes at and below `rootBone` named as the skin's joints. Runs after the animation controller
/// (which poses the bones late in the frame) and after the physics that moves a ragdoll's bones. Allocation-free
/// once started.
class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer>, public Engine::DrawPreparer {
 public:
  /// After the animation controller.
  static constexpr int executionPriority = 1010;

  SkinnedMeshRenderer() = default;
  /// A copy binds to its own tree's bones and mesh at its start.
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  std::shared_ptr<SkinnedMesh> sharedMesh;
  Transform* rootBone = nullptr;

  /// The bones found for the skin's joints (this object's transform for any not found); empty before start.
  const std::vector<Transform*>& bones() const { return bones_; }
  /// The deformed mesh (null before start).
  const std::shared_ptr<Mesh>& skinned() const { return skinned_; }

  void start() override;
  void onEnable() override;
  void onDisable() override;
  /// Skins for the frame about to be drawn.
  void prepareDraw() override;
  int drawOrder() const override { return 10; }  // after the animation has posed the bones
  /// Writes the deformed mesh for the bones' current poses.
  void skin();
  std::string_view typeName() const override { return "SkinnedMeshRenderer"; }

 private:
  std::vector<Transform*> bones_;
  std::vector<glm::mat4> palette_;  // model space at bind -> this object's space now, per bone
  std::shared_ptr<Mesh> skinned_;
};

}  // namespace rv
