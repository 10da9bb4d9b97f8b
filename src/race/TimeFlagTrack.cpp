#include "race/TimeFlagTrack.h"

#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rivora {

void TimeFlagTrack::awake() {
  instance = this;
  // The prefab names the parent only: the flags are its children in lap order, each with its glare.
  if (timeFlags.empty() && timeFlagParent) {
    for (rv::Transform* flag : timeFlagParent->transform().children()) {
      timeFlags.push_back(&flag->gameObject());
      rv::Transform* glare = flag->find("glare");
      timeGlares.push_back(glare ? &glare->gameObject() : nullptr);
    }
  }
}

void TimeFlagTrack::onDestroy() {
  if (instance == this) instance = nullptr;
}

void TimeFlagTrack::showTimeFlag(int index) {
  if (index < 0 || index >= static_cast<int>(timeFlags.size()) || !timeFlags[static_cast<size_t>(index)]) {
    rv::Log::warning("TimeFlagTrack: no flag ", index, " on \"", gameObject().name(), "\"");
    return;
  }
  currentIndex = index;
  if (timeFlagParent) {
    timeFlagParent->setActive(false);
    timeFlagParent->setActive(true);
  }
  timeFlags[static_cast<size_t>(index)]->setActive(true);
  if (!GlobalData::isGoodDevice && index < static_cast<int>(timeGlares.size()) &&
      timeGlares[static_cast<size_t>(index)])
    timeGlares[static_cast<size_t>(index)]->setActive(false);
}

void TimeFlagTrack::hideTimeFlags() {
  for (rv::GameObject* flag : timeFlags)
    if (flag) flag->setActive(false);
}

bool TimeFlagTrack::isCurrentFlag(const rv::GameObject& object) const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(timeFlags.size())) return false;
  const rv::GameObject* flag = timeFlags[static_cast<std::size_t>(currentIndex)];
  if (!flag || !flag->activeInHierarchy()) return false;
  for (const rv::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == flag) return true;
  return false;
}

}  // namespace rivora
