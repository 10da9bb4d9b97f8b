#include "platform/device/HostBridge.h"

#include <sstream>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopHost.h"

namespace rv {

namespace {
HostBridge* currentHost = nullptr;
}  // namespace

HostBridge& HostBridge::current() {
  static DesktopHost desktop;
  return currentHost ? *currentHost : desktop;
}

void HostBridge::setCurrent(HostBridge* host) { currentHost = host; }

bool HostBridge::postMessage(HostMessage message) {
  if (message.object.empty() || message.method.empty() || message.object.size() > maxNameLength ||
      message.method.size() > maxNameLength || message.text.size() > maxTextLength) {
    Log::warning("HostBridge: a host message with an empty or overlong name or text was dropped");
    return false;
  }
  std::lock_guard lock(mutex_);
  if (queue_.size() >= maxQueuedMessages) {
    Log::warning("HostBridge: ", maxQueuedMessages, " host messages are waiting; one more was dropped");
    return false;
  }
  queue_.push_back(std::move(message));
  return true;
}

int HostBridge::deliverMessages(Engine& engine) {
  // Nothing is allocated on the frames without messages (nearly all of them).
  std::vector<HostMessage> due;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return 0;
    due.swap(queue_);
  }
  int handled = 0;
  std::vector<HostMessageReceiver*> receivers;
  for (const HostMessage& m : due) {
    GameObject* target = engine.find(m.object);
    // A path would reach objects the host was never told about: only a root's or child's own name counts.
    if (!target || target->name() != m.object) {
      Log::debug("HostBridge: no object \"", m.object, "\" for the host message ", m.method);
      continue;
    }
    receivers.clear();
    for (const std::unique_ptr<Component>& c : target->components())
      if (auto* r = dynamic_cast<HostMessageReceiver*>(c.get())) receivers.push_back(r);
    bool taken = false;
    for (HostMessageReceiver* r : receivers) taken = r->receiveHostMessage(m.method, m.text) || taken;
    if (taken) {
      ++handled;
    } else {
      Log::debug("HostBridge: \"", m.object, "\" has no receiver for the host message ", m.method);
    }
  }
  return handled;
}

std::size_t HostBridge::queuedMessages() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void HostBridge::clearMessages() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

std::string describe(const HostValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      std::ostringstream s;
      s << f;
      return s.str();
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const HostActivity& a) const { return "activity:" + a.name; }
  };
  return std::visit(Text{}, value);
}

}  // namespace rv
