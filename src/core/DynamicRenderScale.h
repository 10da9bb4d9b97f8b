#pragma once

namespace rivora {

/// Keeps a race's frames under `targetSeconds` by drawing fewer pixels: fed the real duration of each frame, it
/// lowers the render scale while the frames are slow and raises it back, step by step, while they are fast, never
/// above the player's own scale (`ceiling`) nor below `floor`, which keeps the picture readable.
///
/// The frame time is smoothed (an average over about ten frames, each frame counted as at most twice the average) and the scale moves at most every
/// `settleFrames` frames, so that one slow frame does nothing and the scale does not hunt. Slow: the scale is cut
/// by the square root of target / smoothed time (the pixels drawn go with the square of the scale), at least one
/// step. Fast (under `raiseBelow` of the target): one step up. A frame time of 0 (not measured) changes nothing.
class DynamicRenderScale {
 public:
  static constexpr float defaultTarget = 1.f / 60.f;  ///< 16.7 ms
  static constexpr float defaultFloor = 0.6f;
  static constexpr float step = 0.05f;
  static constexpr float raiseBelow = 0.75f;
  static constexpr int settleFrames = 15;

  explicit DynamicRenderScale(float ceiling = 1.f, float floor = defaultFloor, float targetSeconds = defaultTarget);

  /// One frame of `seconds` (real time); returns the scale to draw the next frame at.
  float frame(float seconds);
  float scale() const { return scale_; }
  float smoothedSeconds() const { return smoothed_; }
  float ceiling() const { return ceiling_; }
  float floor() const { return floor_; }

 private:
  float ceiling_, floor_, target_;
  float scale_;
  float smoothed_ = 0.f;
  int sinceChange_ = 0;
};

}  // namespace rivora
