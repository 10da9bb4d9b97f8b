#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bikecook/BikeDefinition.h"

namespace rivora::bikecook {

struct BikeSummary {
  std::string name;
  std::string style;
  int triangles = 0;
  std::array<double, 2> restTravel{};  ///< m, front and rear
};

struct BikeCookResult {
  std::vector<std::string> errors;
  std::vector<BikeSummary> bikes;
  bool ok() const { return errors.empty(); }
};

/// Cooks content/bikes/bikes.json into the cooked content folder, for every bike:
///
/// - moto/models/<name>.glb: the whole bike, one node and mesh per part (see BikeModel), standing on y = 0;
/// - moto/models/<name>_body.glb, _steer.glb, _wheelFront.glb, _wheelBack.glb: the same parts in the frames of the
///   template nodes that carry them (MainBody, bikeSteer, wheelFront, wheelBack);
/// - moto/<name>.prefab.json and moto_ai/<name>.prefab.json with the materials under moto/materials/, five paint
///   schemes each (see BikePrefab);
///
/// and once for all bikes the rider's textures (see RiderTextures) and the wheel dust, skid-mark and blob-shadow
/// assets (see EffectAssets).
///
/// The same file always gives the same bytes.
class BikeCooker {
 public:
  /// The game's bikes, moto1 up to this, all of which the file must define.
  static constexpr int bikeCount = 15;
  /// Triangles one bike may draw, all parts together.
  static constexpr int triangleBudget = 8000;

  /// Reads the definitions and writes everything into `out`.
  static BikeCookResult cook(const std::filesystem::path& definitions, const std::filesystem::path& out);
  /// Writes already read definitions; checks that every bike is there once.
  static BikeCookResult write(const std::vector<BikeDefinition>& bikes, const std::filesystem::path& out);
};

}  // namespace rivora::bikecook
