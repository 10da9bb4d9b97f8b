#pragma once
#include <cstdint>

namespace rivora {

/// The state of the current scene. HomePage..SelectMoto are main-menu panels, FreePlay is the free-ride mode, and
/// Play..Complete are the race's running, paused and finished states. `Null` (the game's "NULL", a name C++ keeps
/// for itself) means that no scene has set a state yet. `END` is never set.
enum class GameState : std::int32_t {
  Null = 0,
  HomePage = 1,
  CareerUI = 2,
  QuickStart = 3,
  SelectMoto = 4,
  FreePlay = 5,
  Play = 6,
  Pause = 7,
  Complete = 8,
  END = 9,
};

}  // namespace rivora
