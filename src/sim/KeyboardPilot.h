#pragma once
#include <deque>
#include <vector>

#include "platform/input/InputEventSource.h"
#include "platform/input/Key.h"

namespace rv {
class Engine;
}

namespace rivora {

class Autopilot;

/// A virtual player on the keyboard: it wants what the autopilot wants (aiming along the lane, braking for bends,
/// backing out and resetting when stuck) but can only press the arrow keys, each on or off, through the same key
/// bindings a desktop player uses. Like a person it decides every `decisionSeconds` and its hands act
/// `reactionSeconds` after it decided.
class KeyboardPilot final : public rv::InputEventSource {
 public:
  static constexpr double decisionSeconds = 0.1;
  static constexpr double reactionSeconds = 0.2;
  /// A steering key is held while the wanted steering is further out than this share of the keys' reach (the
  /// HUD's, at the bike's speed): the eased key steering then averages out near what was wanted.
  static constexpr float steerThreshold = 0.5f;
  /// The throttle key is held while the wanted throttle is above this, the brake/reverse key while it is below
  /// minus this.
  static constexpr float throttleThreshold = 0.5f;

  KeyboardPilot(rv::Engine& engine, Autopilot& autopilot) : engine_(engine), autopilot_(autopilot) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// The keys held: −1 left, 0 none, 1 right; and −1 brake/reverse, 0 none, 1 throttle.
  struct Keys {
    int steer = 0;
    int throttle = 0;
    bool operator==(const Keys&) const = default;
  };
  /// The keys that a wish of steering `steer` and throttle `accel` presses when the keys reach `reach`.
  static Keys keysFor(float steer, float accel, float reach);

 private:
  struct Decision {
    double actAt = 0.0;  // s of this pilot's clock
    Keys keys;
  };
  static void press(std::vector<rv::InputEvent>& out, int from, int to, rv::Key negative, rv::Key positive);

  rv::Engine& engine_;
  Autopilot& autopilot_;
  double clock_ = 0.0;         // s since the first poll, summed from the frames' unscaled time
  double nextDecision_ = 0.0;  // s of the clock
  std::deque<Decision> pending_;
  Keys held_;
};

}  // namespace rivora
