#include "freeride/FreeRideRoute.h"

namespace rivora {

FreeRideRoute* FreeRideRoute::instance = nullptr;

}  // namespace rivora
