/*
 * Defines the shared HUD pointer, null until something sets it.
 */
#include "camera/CameraHud.h"

namespace rivora {

CameraHud* CameraHud::current = nullptr;

}  // namespace rivora
