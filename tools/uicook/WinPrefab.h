#pragma once
#include <string>

namespace rivora::uicook {

/// The win celebration on the results panel: a UI prefab of confetti pieces and gold stars that burst out from
/// its centre, tumble and fall while they fade, as one looping widget animation of 2 s. The pieces' paths come
/// from a fixed seed, so every cook writes the same file.
class WinPrefab {
 public:
  WinPrefab() = delete;
  static constexpr float kSeconds = 2.f;
  /// The prefab's JSON text, naming sprites of the atlas `atlas`.
  static std::string json(const std::string& atlas);
};

}  // namespace rivora::uicook
