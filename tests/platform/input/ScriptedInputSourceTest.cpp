#include "platform/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace rv {
namespace {

using E = InputEvent;

std::vector<std::vector<InputEvent>> pollFrames(ScriptedInputSource& src, int frames) {
  std::vector<std::vector<InputEvent>> out(static_cast<std::size_t>(frames));
  for (auto& f : out) src.poll(f);
  return out;
}

TEST(ScriptedInputSource, DeliversEachEventAtItsFrameInQueuedOrder) {
  ScriptedInputSource src;
  // Queued out of frame order on purpose.
  src.pressKey(2, Key::A);
  src.at(0, E::focusGained());
  src.releaseKey(5, Key::A);
  src.at(2, E::mouseMove({3, 4}));
  src.pressKey(2, Key::B);
  const auto frames = pollFrames(src, 7);
  const std::vector<std::vector<InputEvent>> expected = {
      {E::focusGained()}, {}, {E::keyDown(Key::A), E::mouseMove({3, 4}), E::keyDown(Key::B)}, {}, {},
      {E::keyUp(Key::A)}, {},
  };
  EXPECT_EQ(frames, expected);
  EXPECT_TRUE(src.finished());
  EXPECT_EQ(src.frame(), 7);
}

TEST(ScriptedInputSource, HelpersSpanTheRightFrames) {
  ScriptedInputSource src;
  src.holdKey(1, 3, Key::Space);
  src.tap(2, {10, 20}, 1);
  src.click(4, {5, 6});
  const auto frames = pollFrames(src, 6);
  const std::vector<std::vector<InputEvent>> expected = {
      {},
      {E::keyDown(Key::Space)},
      {E::touchBegin(1, {10, 20})},
      {E::keyUp(Key::Space), E::touchEnd(1, {10, 20})},
      {E::mouseMove({5, 6}), E::mouseButtonDown(0, {5, 6})},
      {E::mouseButtonUp(0, {5, 6})},
  };
  EXPECT_EQ(frames, expected);
}

TEST(ScriptedInputSource, ScriptMistakesAreReported) {
  LogCapture log;
  ScriptedInputSource src;
  src.holdKey(4, 4, Key::Space);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(src.finished());
  log.clear();

  pollFrames(src, 3);
  src.pressKey(1, Key::A);  // frame 1 is gone: it comes at the next poll instead of never
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  std::vector<InputEvent> out;
  src.poll(out);
  EXPECT_EQ(out, std::vector<InputEvent>{E::keyDown(Key::A)});
}

TEST(ScriptedInputSource, DrivesInputFrameByFrame) {
  ScriptedInputSource src;
  src.holdKey(3, 6, Key::Space);
  Input in;
  std::vector<InputEvent> events;
  struct Expect {
    bool held, down, up;
  };
  const Expect expected[] = {{false, false, false}, {false, false, false}, {false, false, false},
                             {true, true, false},   {true, false, false},  {true, false, false},
                             {false, false, true},  {false, false, false}};
  for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
    events.clear();
    src.poll(events);
    in.update(0.02f, events);
    EXPECT_EQ(in.getButton("Jump"), expected[frame].held) << "frame " << frame;
    EXPECT_EQ(in.getButtonDown("Jump"), expected[frame].down) << "frame " << frame;
    EXPECT_EQ(in.getButtonUp("Jump"), expected[frame].up) << "frame " << frame;
  }
}

}  // namespace
}  // namespace rv
