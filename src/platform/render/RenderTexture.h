#pragma once
#include <string_view>

#include "platform/resources/Asset.h"

namespace rv {

/// An off-screen image a camera draws into (the minimap, the stereo view). The renderer keeps the GPU side; the
/// size is fixed at creation, in pixels.
class RenderTexture : public Asset {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace rv
