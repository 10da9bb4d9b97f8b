#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/InputEventSource.h"

namespace rv {

/// Events written in advance for given frames: tests and the autopilot drive Input with it.
///
/// Every poll() is one frame. The first poll is frame 0; poll() hands out the events queued for the frame it is
/// polling, in the order they were queued. An event queued for a frame that has already been polled is a script
/// mistake: it is reported and handed out at the next poll so that a run still sees it.
class ScriptedInputSource final : public InputEventSource {
 public:
  void poll(std::vector<InputEvent>& out) override;

  void at(std::int64_t frame, const InputEvent& event);
  void pressKey(std::int64_t frame, Key key);
  void releaseKey(std::int64_t frame, Key key);
  /// Down at fromFrame, up at toFrame: held for the frames in between. toFrame must be after fromFrame.
  void holdKey(std::int64_t fromFrame, std::int64_t toFrame, Key key);
  /// A finger put down at `frame` and lifted at the next frame at `pos` (pixels, bottom-left origin).
  void tap(std::int64_t frame, Vector2 pos, int finger = 0);
  /// A mouse click: the pointer moves to `pos`, the button goes down at `frame` and up at the next frame.
  void click(std::int64_t frame, Vector2 pos, int button = 0);

  /// A scripted controller's motors: with `padRumbles` off (a pad without them) nothing is recorded and rumble()
  /// answers false.
  struct RumbleRequest {
    std::int64_t frame;
    float low, high, seconds;
  };
  bool rumble(float low, float high, float seconds) override;
  bool padRumbles = false;
  std::vector<RumbleRequest> rumbles;

  /// The frame the next poll() will be.
  std::int64_t frame() const { return frame_; }
  /// True when every queued event has been handed out.
  bool finished() const { return next_ == queue_.size(); }

 private:
  struct Entry {
    std::int64_t frame;
    InputEvent event;
  };
  std::vector<Entry> queue_;  // sorted by frame, stable within a frame
  std::size_t next_ = 0;      // first entry not handed out yet
  std::int64_t frame_ = 0;
};

}  // namespace rv
