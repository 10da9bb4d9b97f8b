#include "race/RaceListener.h"

#include <algorithm>

namespace rivora {

std::vector<RaceListener*> RaceListener::listeners_;

void RaceListener::add(RaceListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void RaceListener::remove(RaceListener& listener) { std::erase(listeners_, &listener); }

}  // namespace rivora
