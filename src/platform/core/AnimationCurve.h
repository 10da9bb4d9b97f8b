#pragma once
#include <vector>

namespace rv {

/// One key of a response curve: at `time` the curve passes through `value` with the given slopes (value per unit
/// of time) on the left (`inTangent`) and right (`outTangent`).
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

/// A keyframed response curve: cubic Hermite between keys, clamped to the first and last key's value outside them.
/// Used for steering responses: input in, response out.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  float evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void addKey(Keyframe key);
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace rv
