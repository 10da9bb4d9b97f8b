#pragma once
#include "platform/core/Vector2.h"

namespace rv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as the game sees it this frame. Positions are in pixels, (0, 0) bottom-left, y up;
/// deltaPosition is the movement since the previous frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace rv
