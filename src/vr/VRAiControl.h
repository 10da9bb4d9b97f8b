#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"

namespace rivora {

/// The VR ride's traffic spawner: at each wave the rider asks for (`VRCameraController::canSpawnAiCar`) it tries
/// the lanes in order and places cars from the pool, ahead of the rider or behind it by the rider's speed and the
/// barrier it touches; then it takes the cars off that have fallen behind (or, when the rider is slower than the
/// traffic, those that have pulled too far ahead).
///
/// Lanes 0 and 1 carry oncoming cars (turned 180° about the vertical axis), lanes 2 and 3 cars riding the rider's
/// way. A lane that got a car in one wave gets none in the next; stage 0 allows one car per wave, later stages two.
class VRAiControl : public rv::Behaviour<VRAiControl> {
 public:
  static VRAiControl* instance;

  std::array<float, 4> aiPosx{26.f, 31.f, 36.f, 41.f};  ///< lane centre x
  float aiCarHeight = 0.2f;            ///< y of a placed car
  std::vector<float> spawnAiCarRate{0.5f, 0.6f, 0.7f};  ///< chance of a car per lane attempt, by stage (scene)
  int currentIndex = 0;                ///< the stage used for this wave
  int hasSetCarCount = 0;              ///< cars placed in this wave (counted even when the pool had none free)
  std::array<bool, 4> hasSpawnCar{};   ///< the lane got a car in the previous wave
  float frontSpawnPosz = 200.f;        ///< distance ahead of the rider for cars placed ahead
  float backSpawnPosz = 10.f;          ///< distance behind the rider for cars placed behind
  float carLength = 20.f;              ///< length of a car

  void awake() override;
  void update() override;
  void onDestroy() override;

  void reset();
  /// Runs one wave at once (what `update` does when the rider asks for one).
  void spawnWave();
  /// Whether this wave may place one more car: under the stage's cap and a draw within the stage's rate.
  bool canSetCar();
};

}  // namespace rivora
