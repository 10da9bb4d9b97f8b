/*
 * Plays back a queue of input events sorted by frame. Scripts fill it through at(), on which the
 * key, tap and click helpers are built, and each poll() hands out what is due and advances the
 * frame counter.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rv {

void ScriptedInputSource::poll(std::vector<InputEvent>& out) {
  while (next_ < queue_.size() && queue_[next_].frame <= frame_) out.push_back(queue_[next_++].event);
  // From here until the next poll, frame_ names the frame still to be delivered; at() and rumble()
  // rely on that.
  ++frame_;
}

void ScriptedInputSource::at(std::int64_t frame, const InputEvent& event) {
  if (frame < frame_) {
    Log::warning("input script: event for frame ", frame, " queued after that frame was polled; it is delivered at ",
                 "frame ", frame_, " instead");
    // With its old number the event would be inserted ahead of those already waiting for frame_.
    frame = frame_;
  }
  // After every entry of the same frame, so that a frame's events keep the order they were queued in. Entries
  // already handed out all have earlier frames, so the search can start at next_.
  auto pos = std::upper_bound(queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end(), frame,
                              [](std::int64_t f, const Entry& e) { return f < e.frame; });
  queue_.insert(pos, Entry{frame, event});
}

void ScriptedInputSource::pressKey(std::int64_t frame, Key key) { at(frame, InputEvent::keyDown(key)); }

void ScriptedInputSource::releaseKey(std::int64_t frame, Key key) { at(frame, InputEvent::keyUp(key)); }

// From 5 to 8, the press arrives in frame 5 and the release in 8, so frames 5 to 7 read as held.
void ScriptedInputSource::holdKey(std::int64_t fromFrame, std::int64_t toFrame, Key key) {
  if (toFrame <= fromFrame) {
    Log::error("input script: holdKey '", keyName(key), "' from frame ", fromFrame, " to frame ", toFrame,
               " must end after it starts; ignored");
    return;
  }
  pressKey(fromFrame, key);
  releaseKey(toFrame, key);
}

void ScriptedInputSource::tap(std::int64_t frame, Vector2 pos, int finger) {
  at(frame, InputEvent::touchBegin(finger, pos));
  at(frame + 1, InputEvent::touchEnd(finger, pos));
}

void ScriptedInputSource::click(std::int64_t frame, Vector2 pos, int button) {
  at(frame, InputEvent::mouseMove(pos));
  at(frame, InputEvent::mouseButtonDown(button, pos));
  at(frame + 1, InputEvent::mouseButtonUp(button, pos));
}

bool ScriptedInputSource::rumble(float low, float high, float seconds) {
  if (!padRumbles) return false;
  // poll() has already moved on, so the frame being played is frame_ - 1.
  rumbles.push_back({frame_ - 1, low, high, seconds});
  return true;
}

}  // namespace rv
