#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ReplayStep.h"

namespace rivora {

/// What a replay keeps of every frame from the race's load to its end: the frame's time as the engine was given it
/// (s, unscaled), the time scale it ran at (0 while paused), how many fixed steps it ran, and the player's control
/// values of each of those steps. The race clocks, the knock-out timer, the ranking and the loading overlay run on
/// frame time, so feeding the same frame times with the same step inputs repeats the race whatever the frame rate.
///
/// Recording allocates nothing once `reserve` has sized the buffers: a frame or step beyond them is refused and
/// the recording marked as overflowed (such a race writes no replay).
class ReplayFrames {
 public:
  /// The most fixed steps the engine runs in one frame.
  static constexpr int maxStepsPerFrame = 5;
  /// What the player did in a frame's input step besides driving: the HUD's reset-position button put the bike
  /// back on its lane.
  static constexpr std::uint8_t resetEvent = 1;
  static constexpr std::uint8_t allEvents = resetEvent;

  void reserve(std::size_t frames, std::size_t steps);
  /// Empties the recording and keeps the buffers.
  void clear();

  /// Starts a frame; false (and overflowed) when the buffers are full.
  bool addFrame(float seconds, float timeScale);
  /// Corrects the current frame's time scale (no frame open: ignored).
  void setFrameTimeScale(float timeScale) {
    if (!timeScale_.empty()) timeScale_.back() = timeScale;
  }
  /// Marks an event of the current frame (no frame open: ignored).
  void markEvent(std::uint8_t event) {
    if (!events_.empty()) events_.back() |= event;
  }
  /// One fixed step of the current frame; false (and overflowed) when the buffers are full or no frame is open.
  bool addStep(const ReplayStep& step);

  std::size_t frameCount() const { return seconds_.size(); }
  std::size_t stepCount() const { return inputs_.size(); }
  float frameSeconds(std::size_t frame) const { return seconds_[frame]; }
  float frameTimeScale(std::size_t frame) const { return timeScale_[frame]; }
  int frameSteps(std::size_t frame) const { return steps_[frame]; }
  std::uint8_t frameEvents(std::size_t frame) const { return events_[frame]; }
  const ReplayStep& step(std::size_t index) const { return inputs_[index]; }
  bool overflowed() const { return overflowed_; }

  /// The columns as stored (the file codec reads and writes them whole).
  const std::vector<float>& secondsColumn() const { return seconds_; }
  const std::vector<float>& timeScaleColumn() const { return timeScale_; }
  const std::vector<std::uint8_t>& stepsColumn() const { return steps_; }
  const std::vector<std::uint8_t>& eventsColumn() const { return events_; }
  const std::vector<ReplayStep>& inputColumn() const { return inputs_; }
  /// Builds a recording from decoded columns; false when they do not fit together (step counts, sizes).
  bool assign(std::vector<float> seconds, std::vector<float> timeScale, std::vector<std::uint8_t> steps,
              std::vector<std::uint8_t> events, std::vector<ReplayStep> inputs);

  friend bool operator==(const ReplayFrames& a, const ReplayFrames& b) {
    return a.seconds_ == b.seconds_ && a.timeScale_ == b.timeScale_ && a.steps_ == b.steps_ && a.events_ == b.events_ &&
           a.inputs_ == b.inputs_;
  }

 private:
  std::vector<float> seconds_;
  std::vector<float> timeScale_;
  std::vector<std::uint8_t> steps_;
  std::vector<std::uint8_t> events_;
  std::vector<ReplayStep> inputs_;
  bool overflowed_ = false;
};

}  // namespace rivora
