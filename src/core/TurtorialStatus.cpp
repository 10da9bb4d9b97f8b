#include "core/TurtorialStatus.h"

namespace rivora {

TurtorialStatus* TurtorialStatus::current = nullptr;

}  // namespace rivora
