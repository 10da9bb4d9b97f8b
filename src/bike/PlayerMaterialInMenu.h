#pragma once
#include "platform/core/Component.h"

namespace rivora {

/// The menu rider's material: on a good device the detailed "materials/playerTex" replaces the template's.
class PlayerMaterialInMenu : public rv::Behaviour<PlayerMaterialInMenu> {
 public:
  PlayerMaterialInMenu() = default;
  PlayerMaterialInMenu(const PlayerMaterialInMenu&) = default;

  void init();
};

}  // namespace rivora
