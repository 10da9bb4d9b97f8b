#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

class PlayerMaterialInMenu;

/// The rider shown in the menu: wears the texture of the colour chosen in the garage.
class PlayerControlInMenu : public rv::Behaviour<PlayerControlInMenu> {
 public:
  static PlayerControlInMenu* instance;

  PlayerControlInMenu() = default;
  PlayerControlInMenu(const PlayerControlInMenu&) = default;

  rv::GameObject* playerBody = nullptr;  ///< the menu rider's body (its renderer's first material is dressed)
  PlayerMaterialInMenu* materialCtrl = nullptr;
  int currentID = 0;  ///< the texture shown
  std::array<std::string, 5> playerTextureName{"player_01", "player_02", "player_03", "player_04", "player_05"};

  void init();
  /// Dresses the rider in texture `textureID` (0..4) unless it already wears it.
  void changeTexture(int textureID);
  void show();
  void hide();

  void awake() override;
  void onDestroy() override;
};

}  // namespace rivora
