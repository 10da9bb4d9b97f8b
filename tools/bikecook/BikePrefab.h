#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bikecook/BikeDefinition.h"
#include "bikecook/BikeModel.h"

namespace rivora::bikecook {

/// The bike templates and their materials:
///
/// - moto/<name>.prefab.json (the player's bike) and moto_ai/<name>.prefab.json (an AI rider's, tagged "AIMoto"):
///   root "moto" with Rigidbody, BikeControl, MotoManager, MotoCollider and AIControl; children "AxleFront" >
///   "wheelFront", "AxleBack" > "wheelBack", "MainBody" > "bikeSteer" and "brakeLight", "freezeCollider" (the
///   upright body box), "cameraLookTarget" (CameraLookTarget) and the inactive "skins" > "skin0".."skin4" that carry
///   the five paint schemes for the root's PlayerSkinSetter; the player's also "cameraViews" > "rider", "rear", the
///   view points that free ride's camera switch steps through. Every node is on layer "Moto".
/// - moto/materials/<name>_paint, <name>_trim and the shared moto/materials/frame, engine, chrome, seat, tyre, rim,
///   screen, lamp, tailLamp.
///
/// The axles stand where the wheel colliders start: the suspension fully compressed, so that at rest (springs
/// loaded by the bike's weight) the tyres touch the ground under a root standing on it.
class BikePrefab {
 public:
  using Json = nlohmann::ordered_json;

  static Json make(const BikeDefinition& bike, const BikeModel& model, bool ai);
  /// The garage's model of the bike, motoForShow/motoShow<n> for bike moto<n>: root "motoShow<n>" with a
  /// MotoShowPart and one child "color0".."color4" per paint scheme (only colour 0 active), each the body, steer and
  /// wheels drawn in that scheme's materials. The garage lays the model's root 90° about x onto its turntable, so
  /// each variant stands turned back by -90° about x and the bike stays upright.
  static Json makeShow(const BikeDefinition& bike, const BikeModel& model);
  /// "motoForShow/motoShow<n>" for bike "moto<n>".
  static std::string showPath(const BikeDefinition& bike);
  /// Every material the bike's templates name: resource path → file content.
  static std::map<std::string, Json> materials(const BikeDefinition& bike);
  /// The resource path of one of a model part's materials ("paint" → "moto/materials/moto3_paint").
  static std::string materialPath(const BikeDefinition& bike, const std::string& material);
  /// The colour a model part's material has, for the glTF file.
  static std::array<double, 4> colourOf(const BikeDefinition& bike, const std::string& material);
  /// The model file of one node's group ("body", "steer", "wheelFront", "wheelBack"), or of the whole bike ("").
  static std::string modelPath(const BikeDefinition& bike, const std::string& group);
  /// The materials a renderer of `parts` lists, one per part in order.
  static Json materialList(const BikeDefinition& bike, const std::vector<MeshPart>& parts);
  /// The same in skin `skin` (0..4): the paint and trim are the skin's ("moto/materials/moto3_skin2_paint").
  static std::string skinMaterialPath(const BikeDefinition& bike, int skin, const std::string& material);
  static Json skinMaterialList(const BikeDefinition& bike, int skin, const std::vector<MeshPart>& parts);
  /// The ten rider colours an AI rider of this bike draws from, the same every cook.
  static std::array<std::array<double, 4>, 10> riderColours(const BikeDefinition& bike);

  /// The per-wheel dust and smoke effect every template names.
  static constexpr const char* wheelParticlePath = "moto/effects/wheelParticle";
  /// The node under the player's bike's root that holds its view points.
  static constexpr const char* cameraViewsPath = "cameraViews";
  /// m above the bike's root that the chase camera looks at.
  static constexpr double cameraLookHeight = 1.2;
};

}  // namespace rivora::bikecook
