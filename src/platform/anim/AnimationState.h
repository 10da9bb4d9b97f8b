#pragma once
#include <string>
#include <vector>

namespace rv {

/// One state of an animation controller: entered while all its conditions hold (the first such state in the list
/// wins; a state without conditions always holds), showing one pose or a blend of poses along a parameter.
struct AnimationState {
  /// A test of one parameter: a float against `less` or `greater`, or a bool against `equals`.
  struct Condition {
    enum class Test { Less, Greater, Equals };
    std::string parameter;
    Test test = Test::Less;
    float value = 0.f;
    bool flag = false;
  };
  /// A pose at one value of the blend parameter; between two points the poses cross-fade linearly.
  struct BlendPoint {
    float at = 0.f;
    std::string pose;
  };

  std::string name;
  std::vector<Condition> when;
  std::string pose;            ///< the state's one pose, when `blendParameter` is empty
  std::string blendParameter;  ///< a float parameter along which `points` (sorted by `at`) blend
  std::vector<BlendPoint> points;
};

}  // namespace rv
