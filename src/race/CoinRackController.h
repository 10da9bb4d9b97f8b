#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// A rack of coins in the free-ride map that exists only while the bike is inside the rack's zone. The zone has
/// entry triggers ("CollidEnterCoinRack") and exit triggers ("CollidOutrCoinRack"); entering arms the exits and
/// shows the coins, leaving does the reverse. Coins collected are destroyed, so they stay gone.
class CoinRackController : public rv::Behaviour<CoinRackController> {
 public:
  std::vector<rv::GameObject*> collidEnter;  ///< the zone's entry triggers
  std::vector<rv::GameObject*> collidOut;    ///< the zone's exit triggers
  rv::GameObject* coinRack = nullptr;        ///< the object whose children are the coins

  /// The same lists as node paths from this component's object, as the prefab gives them; resolved at awake.
  std::vector<std::string> collidEnterPaths;
  std::vector<std::string> collidOutPaths;

  void awake() override;

  /// The bike entered (true) or left (false) the rack's zone.
  void SetOnEnter(bool enter);

 private:
  void resolve(const std::vector<std::string>& paths, std::vector<rv::GameObject*>& out, const char* field);
};

}  // namespace rivora
