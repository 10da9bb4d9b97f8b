#include <gtest/gtest.h>

#include <vector>

#include "InputTestUtil.h"
#include "platform/input/Input.h"

namespace rv {
namespace {

using test::step;
using E = InputEvent;

struct TouchFrame {
  std::vector<InputEvent> events;
  int count;  // touches afterwards; when 1, the touch must read as below
  TouchPhase phase;
  Vector2 position, delta;
};

void run(Input& in, const std::vector<TouchFrame>& frames, int fingerId) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const TouchFrame& f = frames[i];
    in.update(test::frameTime, f.events);
    SCOPED_TRACE(::testing::Message() << "frame " << i);
    ASSERT_EQ(in.touchCount(), f.count);
    if (f.count == 0) continue;
    const Touch& t = in.getTouch(0);
    EXPECT_EQ(t.fingerId, fingerId);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.deltaPosition, f.delta);
  }
}

TEST(InputTouch, MouseIsTouchZero) {
  using P = TouchPhase;
  const std::vector<TouchFrame> frames = {
      {{E::mouseMove({10, 20})}, 0, P::Began, {}, {}},  // hovering is no touch
      {{E::mouseButtonDown(0, {10, 20})}, 1, P::Began, {10, 20}, {0, 0}},
      {{}, 1, P::Stationary, {10, 20}, {0, 0}},
      {{E::mouseMove({15, 25})}, 1, P::Moved, {15, 25}, {5, 5}},
      {{E::mouseMove({16, 25}), E::mouseMove({18, 27})}, 1, P::Moved, {18, 27}, {3, 2}},
      {{}, 1, P::Stationary, {18, 27}, {0, 0}},
      {{E::mouseButtonUp(0, {18, 27})}, 1, P::Ended, {18, 27}, {0, 0}},
      {{}, 0, P::Began, {}, {}},
      // A click within one frame still shows Began, then Ended.
      {{E::mouseButtonDown(0, {1, 1}), E::mouseButtonUp(0, {1, 1})}, 1, P::Began, {1, 1}, {0, 0}},
      {{}, 1, P::Ended, {1, 1}, {0, 0}},
      {{}, 0, P::Began, {}, {}},
      {{E::mouseButtonDown(1, {1, 1})}, 0, P::Began, {}, {}},  // only the left button touches
  };
  Input in;
  run(in, frames, 0);
}

TEST(InputTouch, FingersAreOffsetPastTheMouse) {
  using P = TouchPhase;
  const std::vector<TouchFrame> frames = {
      {{E::touchBegin(0, {100, 200})}, 1, P::Began, {100, 200}, {0, 0}},
      {{E::touchMove(0, {90, 210})}, 1, P::Moved, {90, 210}, {-10, 10}},
      {{E::touchMove(5, {0, 0})}, 1, P::Stationary, {90, 210}, {0, 0}},  // a finger never begun is ignored
      {{E::touchCancel(0, {90, 210})}, 1, P::Canceled, {90, 210}, {0, 0}},
      {{}, 0, P::Began, {}, {}},
  };
  Input in;
  run(in, frames, Input::touchFingerIdOffset);

  step(in, {E::mouseButtonDown(0, {1, 1}), E::touchBegin(0, {2, 2}), E::touchBegin(3, {3, 3})});
  ASSERT_EQ(in.touchCount(), 3);
  EXPECT_EQ(in.getTouch(0).fingerId, 0);
  EXPECT_EQ(in.getTouch(1).fingerId, 0 + Input::touchFingerIdOffset);
  EXPECT_EQ(in.getTouch(2).fingerId, 3 + Input::touchFingerIdOffset);
  step(in, {E::touchEnd(0, {2, 2})});
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Ended);
  step(in);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.getTouch(1).fingerId, 3 + Input::touchFingerIdOffset);
}

TEST(InputTouch, EmulationCanBeSwitchedOff) {
  Input in;
  EXPECT_TRUE(in.mouseTouchEmulation());
  step(in, {E::mouseButtonDown(0, {4, 4})});
  ASSERT_EQ(in.touchCount(), 1);
  in.setMouseTouchEmulation(false);
  step(in);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
  step(in, {E::mouseMove({8, 8}), E::mouseButtonUp(0, {8, 8}), E::mouseButtonDown(0, {8, 8})});
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.getMouseButtonDown(0));
}

}  // namespace
}  // namespace rv
