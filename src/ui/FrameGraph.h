#pragma once
#include <array>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UILabel;
class UISprite;
}  // namespace rv

namespace rivora {

/// The on-screen frame-time graph: the last `barCount` frames as bars in the top-right corner over every scene, a
/// line at 16.7 ms (60 frames a second), green bars under it and red ones over, and the last frame's time and the
/// render scale in figures. F3 shows and hides it (the `frameGraph` setting, saved). The times are the window's
/// real frame times; where nothing measures them (headless, drive scripts) the engine's frame length.
///
/// Lives on an object of its own in the persistent scene, with a UI root of its own, so it needs nothing of the
/// scene below; none of its widgets takes touches.
class FrameGraph : public rv::Behaviour<FrameGraph> {
 public:
  static constexpr int barCount = 60;
  /// Bar height per millisecond, design units; the graph is 33 ms high.
  static constexpr float unitsPerMs = 2.4f;
  static constexpr float barWidth = 3.f;

  FrameGraph() = default;
  FrameGraph(const FrameGraph&) = default;

  /// Adds the graph to the engine's persistent scene (once).
  static FrameGraph* create(rv::Engine& engine);
  static FrameGraph* instance;

  bool shown() const;
  void setShown(bool on);
  /// Milliseconds of the frames shown, oldest first.
  const std::array<float, barCount>& frames() const { return frames_; }
  /// Adds one frame's time (ms) to the graph.
  void push(float ms);

  void awake() override;
  void onDestroy() override;
  void update() override;
  std::string_view typeName() const override { return "FrameGraph"; }

 private:
  rv::GameObject* panel_ = nullptr;
  std::array<rv::UISprite*, barCount> bars_{};
  rv::UILabel* text_ = nullptr;
  std::array<float, barCount> frames_{};
};

}  // namespace rivora
