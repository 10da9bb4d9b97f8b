#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "race/RaceListener.h"

namespace rv {
class Transform;
}

namespace rivora {

struct TrackInfo;

/// Moves one marker per bike over the minimap model (a uniformly scaled, unrotated copy of the track in the
/// horizontal plane, filmed by its own camera) so that it mirrors the bike on the real track. The first marker of
/// the scene's list always marks the player's bike; a knocked-out bike's marker is hidden.
///
/// Map position = `k` × track position + `b`, on the ground plane; each marker keeps its own height above the map.
/// It sets itself up when the race is built and places its markers afresh when a restart puts the bikes back.
class MiniMap : public rv::Behaviour<MiniMap>, public RaceListener {
 public:
  static constexpr int motoNum = 6;
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::MiniMap;

  static inline MiniMap* instance = nullptr;

  MiniMap() = default;
  MiniMap(const MiniMap&) = default;

  // One race scene serves every track, so these four are not scene values: `init` finds them in the loaded models,
  // "mapPoint1"/"mapPoint2" under the track model and "miniMapPoint1"/"miniMapPoint2" under the minimap model,
  // which the track cooker writes as the same two ground points.
  rv::Transform* mapPoint1 = nullptr;
  rv::Transform* mapPoint2 = nullptr;
  rv::Transform* miniMapPoint1 = nullptr;
  rv::Transform* miniMapPoint2 = nullptr;
  float k = 0.f;  ///< map metres per track metre
  rv::Vector3 b;  ///< map offset, y = 0
  /// The markers by start slot (the race controller's list with the player's marker moved to the player's slot).
  std::vector<rv::Transform*> miniPoint;
  std::array<rv::Transform*, motoNum> moto{};  ///< the bikes by start slot
  float tempy = 0.f;

  /// After the scene assembly: finds the reference points of the race's track and minimap models, then
  /// `init(isAI)` with the track's start grid.
  void init();
  /// Takes the markers and bikes, puts the player's marker (the scene's first) on the first slot that `isAI` does
  /// not mark, works out `k` and `b` from the four reference points and places the markers.
  void init(const std::array<bool, motoNum>& isAI);
  /// On a restart: places the markers and shows them all again.
  void reset();
  void setPointPos();
  /// `k` and `b` are known: the reference points were found and are apart.
  bool mapped() const { return mapped_; }

  // --- the race ---
  void raceBuilt(const GameController& race) override;
  void bikesReset() override { reset(); }

  void awake() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  void findReferencePoints(const TrackInfo& track);
  void showMarkers();

  bool mapped_ = false;
  std::string missingModel_;  ///< why the minimap model is not in the scene; "" when it is (or the track has none)
};

}  // namespace rivora
