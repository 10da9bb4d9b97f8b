#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/resources/Asset.h"
#include "platform/resources/Mesh.h"

namespace rv {

/// A mesh bound to a skeleton (`.glb` with a glTF skin): the bind-pose geometry, and per vertex up to four bones
/// with weights.
///
/// `bindPose` holds the geometry in the skin's model space as the file stores it (one mesh, its primitives as
/// submeshes in order). `jointNames[j]` names bone j as the skeleton's nodes are named; `inverseBind[j]` takes
/// model space into bone j's space at bind time. Per vertex, `joints` index `jointNames` and `weights` sum to 1
/// (normalised on load; a vertex without weight follows bone 0).
class SkinnedMesh : public Asset {
 public:
  static constexpr int kMaxWeights = 4;

  std::shared_ptr<Mesh> bindPose;
  std::vector<std::string> jointNames;
  std::vector<glm::mat4> inverseBind;
  std::vector<std::array<std::uint16_t, kMaxWeights>> joints;
  std::vector<std::array<float, kMaxWeights>> weights;

  int boneCount() const { return static_cast<int>(jointNames.size()); }

  /// Reads a glTF binary file with one skinned mesh. Null with the error reported against `file` when the file is
  /// bad; null without a report when it is a plain mesh with no skin.
  static std::shared_ptr<SkinnedMesh> loadGlb(const std::string& bytes, const std::filesystem::path& file);
};

}  // namespace rv
