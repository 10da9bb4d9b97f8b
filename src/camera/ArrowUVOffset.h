#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace rv {
class Material;
}

namespace rivora {

/// Scrolls the main texture of its renderer's shared material sideways, so the chevrons of an arrow sign run
/// towards the way to go.
///
/// The offset follows the scene clock rather than adding up frame times: every sign with the same material (the
/// track's and each extra route set's) then writes the same value in a frame, and the texture runs at one speed
/// however many signs share it. It is kept within one texture width, so it keeps its precision in a long race.
class ArrowUVOffset : public rv::Behaviour<ArrowUVOffset> {
 public:
  /// Texture widths per second, towards −u.
  static constexpr double scrollSpeed = 10.0;

  ArrowUVOffset() = default;
  ArrowUVOffset(const ArrowUVOffset&) = default;

  void start() override;
  void update() override;

 private:
  std::shared_ptr<rv::Material> material_;
  double startOffset_ = 0.0;  // texture widths
  double startTime_ = 0.0;    // scene seconds
};

}  // namespace rivora
