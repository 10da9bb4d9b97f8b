#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace rv {

/// Where Input's events come from: the window's event pump on a device, a script in tests and the autopilot.
class InputEventSource {
 public:
  virtual ~InputEventSource() = default;
  /// Appends the events that arrived since the previous call, oldest first. Called once per frame.
  virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace rv
