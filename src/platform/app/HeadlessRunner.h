#pragma once
#include <functional>

namespace rv {

class Engine;

/// Runs the engine's frame loop without a window at a fixed frame time, so a seeded run repeats exactly: the
/// unscaled frame time is always `frameSeconds` and the real time since start-up is the sum of them.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, float frameSeconds = 1.f / 60.f) : engine_(engine), frame_(frameSeconds) {}

  void runFrames(int frames);
  /// Runs frames until `done` holds (checked after each frame) or `maxSimSeconds` of unscaled time have passed.
  /// Returns whether `done` held.
  bool runUntil(const std::function<bool()>& done, double maxSimSeconds);
  float frameSeconds() const { return frame_; }

 private:
  Engine& engine_;
  float frame_;
};

}  // namespace rv
