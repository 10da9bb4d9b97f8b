#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bikecook/BikeDefinition.h"
#include "bikecook/BikeModel.h"

namespace rivora::bikecook {

/// The rider every bike carries: a skeleton of 17 bones, a low-poly skinned mesh (material 0 the helmet, 1 the
/// suit), a ragdoll of 11 rigid bodies joined by 10 limited joints, the animation controller with its riding poses,
/// and the four inverse-kinematics targets on the bike (grips on the steering, pegs on the body).
///
/// The rig is the same for every bike; where it sits and where its hands and feet go follow the bike's seat,
/// steering head and pegs. Bone frames carry no rotation at bind time, so each pose is the bone's local rotation.
class RiderRig {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* meshPath = "rider/models/rider";
  static constexpr const char* helmetMaterialPath = "rider/materials/helmet";
  static constexpr const char* suitMaterialPath = "rider/materials/suit";
  /// Paths below the bike's root.
  static constexpr const char* riderPath = "MainBody/rider";
  static constexpr const char* meshNodePath = "MainBody/rider/riderMesh";
  static constexpr const char* bonesRootPath = "MainBody/rider/hips";

  /// The skinned rider mesh as a glTF binary; the same bytes every time.
  static std::vector<std::uint8_t> meshGlb();
  /// The rider's two materials, by resource path (PlayerSkinSetter puts the skin's textures on them).
  static std::map<std::string, Json> materials();
  /// The rider's node, to hang under MainBody.
  static Json riderNode(const BikeDefinition& bike, const BikeModel& model);
  /// The hand targets, to hang under bikeSteer, and the foot targets, under MainBody.
  static Json handTargets(const BikeDefinition& bike, const BikeModel& model);
  static Json footTargets(const BikeDefinition& bike, const BikeModel& model);
};

}  // namespace rivora::bikecook
