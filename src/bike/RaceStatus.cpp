/*
 * Defines the one shared pointer to the race, null at program start.
 */
#include "bike/RaceStatus.h"

namespace rivora {

RaceStatus* RaceStatus::current = nullptr;

}  // namespace rivora
