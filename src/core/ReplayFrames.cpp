#include "core/ReplayFrames.h"

#include <utility>

namespace rivora {

void ReplayFrames::reserve(std::size_t frames, std::size_t steps) {
  seconds_.reserve(frames);
  timeScale_.reserve(frames);
  steps_.reserve(frames);
  events_.reserve(frames);
  inputs_.reserve(steps);
}

void ReplayFrames::clear() {
  seconds_.clear();
  timeScale_.clear();
  steps_.clear();
  events_.clear();
  inputs_.clear();
  overflowed_ = false;
}

bool ReplayFrames::addFrame(float seconds, float timeScale) {
  if (overflowed_ || seconds_.size() == seconds_.capacity()) return overflowed_ = true, false;
  seconds_.push_back(seconds);
  timeScale_.push_back(timeScale);
  steps_.push_back(0);
  events_.push_back(0);
  return true;
}

bool ReplayFrames::addStep(const ReplayStep& step) {
  if (overflowed_ || steps_.empty() || inputs_.size() == inputs_.capacity() || steps_.back() >= maxStepsPerFrame)
    return overflowed_ = true, false;
  inputs_.push_back(step);
  ++steps_.back();
  return true;
}

bool ReplayFrames::assign(std::vector<float> seconds, std::vector<float> timeScale, std::vector<std::uint8_t> steps,
                          std::vector<std::uint8_t> events, std::vector<ReplayStep> inputs) {
  if (seconds.size() != timeScale.size() || seconds.size() != steps.size() || seconds.size() != events.size())
    return false;
  for (std::uint8_t e : events)
    if (e & ~allEvents) return false;
  std::size_t total = 0;
  for (std::uint8_t n : steps) {
    if (n > maxStepsPerFrame) return false;
    total += n;
  }
  if (total != inputs.size()) return false;
  seconds_ = std::move(seconds);
  timeScale_ = std::move(timeScale);
  steps_ = std::move(steps);
  events_ = std::move(events);
  inputs_ = std::move(inputs);
  overflowed_ = false;
  return true;
}

}  // namespace rivora
