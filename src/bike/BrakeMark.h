#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rv {
class MeshFilter;
}

namespace rivora {

/// A pool of brake-mark meshes that the race hides when it starts and when it restarts. Nothing draws into them
/// yet: the mesh-building fields are carried for the pool's owner to come.
class BrakeMark : public rv::Behaviour<BrakeMark> {
 public:
  static BrakeMark* instance;

  BrakeMark() = default;
  BrakeMark(const BrakeMark&) = default;

  std::vector<rv::MeshFilter*> brakeMark;     ///< the pool
  std::vector<std::string> brakeMarkPaths;    ///< scene paths of the pool's objects, resolved when it wakes
  int currentMark = 0;
  bool hasInitMesh = false;

  // Mesh-building state of a mark (carried).
  int markSectionCount = 0;
  std::vector<rv::Vector2> uvs;
  std::vector<rv::Vector3> vertex;
  std::vector<int> trianglesIndex;
  float wheelWidth = 0.2f;          ///< m
  float markSectionLength = 0.5f;   ///< m
  float groundOffset = 0.02f;       ///< m
  rv::Vector3 tempLeftPoint;
  rv::Vector3 tempRightPoint;
  float t = 0.f;

  /// Every mark hidden (its renderer off), the pool back to its first mesh.
  void reset();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  bool firstEnable_ = true;
};

}  // namespace rivora
