#include "platform/anim/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/SkinnedMesh.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Resources.h"

namespace rv {
namespace {

// The cooked rider: every vertex on at most four bones whose weights sum to one, and skinning that follows them.
class RiderMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    registerDefaultLoaders(store_);
    mesh_ = store_.load<SkinnedMesh>("rider/models/rider");
    ASSERT_TRUE(mesh_) << "rider/models/rider is not cooked: build the target cook_bikes";
  }
  Resources store_{BuildInfo::cookedContentDir(), BuildInfo::sourceContentDir()};
  std::shared_ptr<SkinnedMesh> mesh_;
};

TEST_F(RiderMesh, EveryVertexHasUpToFourWeightsSummingToOne) {
  ASSERT_EQ(mesh_->joints.size(), mesh_->bindPose->positions.size());
  EXPECT_GE(mesh_->boneCount(), 15);
  EXPECT_EQ(mesh_->bindPose->submeshes.size(), 2u) << "helmet and suit";
  int blended = 0;
  for (std::size_t v = 0; v < mesh_->weights.size(); ++v) {
    float sum = 0.f;
    int used = 0;
    for (int k = 0; k < SkinnedMesh::kMaxWeights; ++k) {
      sum += mesh_->weights[v][static_cast<std::size_t>(k)];
      used += mesh_->weights[v][static_cast<std::size_t>(k)] > 0.f ? 1 : 0;
      EXPECT_LT(mesh_->joints[v][static_cast<std::size_t>(k)], mesh_->boneCount());
    }
    EXPECT_NEAR(sum, 1.f, 1e-5f) << "vertex " << v;
    blended += used > 1 ? 1 : 0;
  }
  EXPECT_GT(blended, 0) << "the joints bend smoothly";
}

TEST_F(RiderMesh, SkinningFollowsTheBonesByTheirWeights) {
  Engine engine;
  engine.beginConstruction();
  GameObject& rider = engine.createObject("rider");
  rider.transform().setPositionAndRotation({3.f, 1.f, -2.f}, Quaternion::euler(0.f, 30.f, 0.f));
  // Each bone where its inverse bind matrix puts it, all straight under the rider.
  for (int j = 0; j < mesh_->boneCount(); ++j) {
    const glm::vec4 at = glm::inverse(mesh_->inverseBind[static_cast<std::size_t>(j)]) * glm::vec4(0, 0, 0, 1);
    engine.createObject(mesh_->jointNames[static_cast<std::size_t>(j)], &rider.transform())
        .transform()
        .setLocalPosition({at.x, at.y, at.z});
  }
  GameObject& body = engine.createObject("riderMesh", &rider.transform());
  auto* skin = body.addComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = mesh_;
  skin->rootBone = &rider.transform();
  engine.endConstruction();
  engine.frame(0.02f);
  ASSERT_TRUE(skin->skinned());
  const Mesh& bind = *mesh_->bindPose;
  const Mesh& out = *skin->skinned();
  for (std::size_t v = 0; v < bind.positions.size(); ++v)
    ASSERT_LT(Vector3::distance(out.positions[v], bind.positions[v]), 1e-5f) << "at bind pose, vertex " << v;

  int head = -1;
  for (int j = 0; j < mesh_->boneCount(); ++j)
    if (mesh_->jointNames[static_cast<std::size_t>(j)] == "head") head = j;
  ASSERT_GE(head, 0);
  Transform& headBone = *rider.transform().find("head");
  const Vector3 pivot = headBone.localPosition();
  const Quaternion turn = Quaternion::euler(0.f, 90.f, 0.f);
  headBone.setLocalRotation(turn);
  const std::uint64_t before = out.revision();
  skin->skin();
  EXPECT_GT(out.revision(), before) << "the renderer is told to upload again";
  int onHead = 0;
  for (std::size_t v = 0; v < bind.positions.size(); ++v) {
    float w = 0.f;
    for (int k = 0; k < SkinnedMesh::kMaxWeights; ++k)
      if (mesh_->joints[v][static_cast<std::size_t>(k)] == head) w += mesh_->weights[v][static_cast<std::size_t>(k)];
    const Vector3 rigid = pivot + turn * (bind.positions[v] - pivot);
    const Vector3 expected = Vector3::lerp(bind.positions[v], rigid, w);  // a blend of two rigid moves
    EXPECT_LT(Vector3::distance(out.positions[v], expected), 1e-4f) << "vertex " << v << " with head weight " << w;
    onHead += w == 1.f ? 1 : 0;
  }
  EXPECT_GT(onHead, 8);
}

}  // namespace
}  // namespace rv
