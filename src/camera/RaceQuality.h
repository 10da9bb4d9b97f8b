#pragma once
#include "core/QualityPreset.h"
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rv {
class Scene;
}

namespace rivora {

/// Puts the quality preset in force on the race scene once it is built, and holds the frame rate during the race
/// with the dynamic render scale (DynamicRenderScale, fed the window's real frame times; where nothing measures
/// them, the scale stays at the player's own). Only what is drawn changes: no preset touches a bike, the physics or
/// the gameplay generator.
///
/// A preset below "high": the blob shadow and the skid marks hidden, tree cards (renderers of a "treeCard" mesh
/// outside the minimap) hidden, each particle system's budget cut, and every camera's far plane and per-layer draw
/// distances shortened.
class RaceQuality : public rv::Behaviour<RaceQuality>, public RaceListener {
 public:
  RaceQuality() = default;
  RaceQuality(const RaceQuality&) = default;

  /// Applies `preset` to everything in `scene` (also for benchmarks and tests).
  static void apply(rv::Scene& scene, const QualityPreset& preset);

  void awake() override;
  void onDestroy() override;
  void update() override;
  std::string_view typeName() const override { return "RaceQuality"; }
  void raceBuilt(const GameController& race) override;
};

}  // namespace rivora
