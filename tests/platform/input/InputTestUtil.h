#pragma once
#include <initializer_list>
#include <span>

#include "platform/input/Input.h"

namespace rv::test {

/// The frame length the input tests step with, in seconds.
inline constexpr float frameTime = 0.02f;

/// One engine frame with the given events.
inline void step(Input& input, std::initializer_list<InputEvent> events = {}) {
  input.update(frameTime, std::span<const InputEvent>(events.begin(), events.size()));
}

inline void steps(Input& input, int frames) {
  for (int i = 0; i < frames; ++i) step(input);
}

}  // namespace rv::test
