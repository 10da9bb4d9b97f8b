#pragma once

#include "platform/core/Component.h"

namespace rivora {

/// A trigger that takes coins out of the map: any coin (its collider tagged "Coin") that enters it loses its parent
/// object. The money is not credited here; that is the bike's trigger handling.
class CoinCollectorFreePlay : public rv::Behaviour<CoinCollectorFreePlay> {
 public:
  void onTriggerEnter(rv::Collider& other) override;
};

}  // namespace rivora
