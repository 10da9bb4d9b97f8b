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
  /// Shakes the game controller in charge: its low- and high-frequency motors at 0..1 for `seconds` (a new request
  /// replaces a running one). False when there is no controller or it has no motors: then nothing happens.
  virtual bool rumble(float /*low*/, float /*high*/, float /*seconds*/) { return false; }
};

}  // namespace rv
