#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rv {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  engine().scheduler().invoke(this, std::move(name), delaySeconds, -1.f, std::move(call));
}

void Component::invokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  engine().scheduler().invoke(this, std::move(name), delaySeconds, repeatSeconds, std::move(call));
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancelInvoke(this, name); }
void Component::cancelInvoke() { engine().scheduler().cancelInvokes(this); }
bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isInvoking(this, name); }

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_->activeInHierarchy() || destroyed_) {
    Log::warning("routine not started: object \"", owner_->name(), "\" is inactive or destroyed");
    return {};
  }
  return engine().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().scheduler().stop(handle); }
void Component::stopAllRoutines() { engine().scheduler().stopRoutines(this); }

void Component::remapReferences(const CloneMap& map) {
  for (const RefSlot& s : refSlots_) s.remap(reinterpret_cast<char*>(this) + s.offset, map);
}

}  // namespace rv
