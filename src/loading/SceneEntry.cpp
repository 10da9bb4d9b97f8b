/*
 * Defines the shared pointer to the scene's entry, null at first.
 */
#include "loading/SceneEntry.h"

namespace rivora {

SceneEntry* SceneEntry::current = nullptr;

}  // namespace rivora
