#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "bike/markSection.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"

namespace rv {
class Mesh;
}

namespace rivora {

class WheelSkidmarks;

/// Every bike's tyre marks, drawn as one world-space strip mesh. Points go into a ring of `maxMarks` sections: the
/// oldest are overwritten, and a segment is drawn only while the point before it is still in the ring. Each point
/// knows the running number of its strip's previous point, so several wheels can lay strips at once.
///
/// The object stays at the world origin (the mesh is in world coordinates). Late in its first frame it puts a
/// `WheelSkidmarks` on every wheel collider in the scene; the bikes switch them on while their wheels touch ground.
/// The mesh is rebuilt only before a frame is drawn: headless races, which draw nothing, never build it.
class Skidmarks : public rv::Behaviour<Skidmarks>, public rv::Engine::DrawPreparer {
 public:
  Skidmarks() = default;
  Skidmarks(const Skidmarks&) = default;

  int maxMarks = 1024;        ///< ring size, sections
  float markWidth = 0.275f;   ///< m across a strip
  float groundOffset = 0.02f; ///< m the strip floats above the ground
  float minDistance = 0.1f;   ///< m; carried, not read
  std::vector<markSection> skidmarks;
  int numMarks = 0;       ///< sections ever added
  bool updated = false;   ///< the mesh needs rebuilding
  bool skidmake = false;  ///< the wheels have been equipped
  int indexShift = 0;     ///< carried

  /// Adds a strip point and returns its running number, or −1 for a negative intensity. `lastIndex` is the running
  /// number of the strip's previous point (−1 starts a strip); `intensity` is clamped to at most 1.
  int AddSkidMark(const rv::Vector3& pos, const rv::Vector3& normal, float intensity, int lastIndex);

  /// The strip mesh (on the object's MeshFilter).
  const std::shared_ptr<rv::Mesh>& mesh() const { return mesh_; }
  /// Rebuilds the mesh from the ring now (done before drawing when `updated`).
  void rebuildMesh();

  /// Equips every wheel collider in the scene that has no WheelSkidmarks yet.
  void equipWheels();
  /// A wheel's component registers so that it can be told when this object goes.
  void track(WheelSkidmarks* wheel);
  void forget(WheelSkidmarks* wheel);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void prepareDraw() override;
  void onDestroy() override;

 private:
  std::shared_ptr<rv::Mesh> mesh_;
  std::vector<WheelSkidmarks*> wheels_;
  bool placed_ = false;
  std::size_t patternSegments_ = 0;  // segments whose texture coordinates and indices the mesh holds
};

}  // namespace rivora
