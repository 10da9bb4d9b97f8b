#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vector3.h"

namespace rv {

/// One still pose of a skeleton: the local rotation (Euler degrees) of each bone it names, by the bone's path below
/// the controller's object. Bones it does not name keep the rotation they had when the controller started.
struct AnimationPose {
  std::string name;
  std::vector<std::pair<std::string, Vector3>> bones;
};

}  // namespace rv
