#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
}

namespace rivora {

/// The endless road: a ring of segments in riding order. Each time the rider crosses a segment's "RoadEnd"
/// trigger, the segment it has just left leapfrogs to the front of the ring.
class VRRoadManager : public rv::Behaviour<VRRoadManager> {
 public:
  static VRRoadManager* instance;

  float roadLength = 50.f;  ///< units per segment
  int visionRoadNum = 4;    ///< segments in the ring: a moved segment goes roadLength × this ahead
  int currentIndex = 0;     ///< the next segment to move
  std::vector<rv::Transform*> road;     ///< the segments in riding order: `roadPaths`, else the object's children
  std::vector<std::string> roadPaths;   ///< scene paths of the segments
  std::vector<rv::Vector3> originPos;   ///< each segment's world position at start

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// The rider touched a "RoadEnd": the segment `currentIndex` moves ahead and the index advances round the ring.
  void setRoad();
  void setOriginPos(float deltaPosz);
  void reset();
};

}  // namespace rivora
