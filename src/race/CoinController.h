#pragma once

#include "platform/core/Component.h"

namespace rivora {

/// A coin or diamond of the free-ride map: spins about the vertical axis and is worth `muchCoin` money (a coin,
/// tag "Coin") or gold (a diamond, tag "Diamond"), credited by the bike's trigger handling.
class CoinController : public rv::Behaviour<CoinController> {
 public:
  float rotSpeed = 250.f;  ///< degrees per second about the vertical axis
  float damping = 10.f;    ///< how fast the rotation follows its target, per second
  int muchCoin = 0;        ///< what the pickup is worth (set by the scene)

  /// Writes the amount on the label of the first child, when it has one.
  void awake() override;
  void update() override;

  int GetCoin() const { return muchCoin; }
};

}  // namespace rivora
