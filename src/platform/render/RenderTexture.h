#pragma once
#include <string_view>

#include "platform/resources/Asset.h"

namespace rv {

/// An off-screen image a camera draws into (the minimap, the stereo view). The renderer keeps the GPU side; the
/// size is fixed at creation, in pixels, and so is the precision of its depth buffer, in bits (16 or 24; the GL
/// backend takes anything up to 16 as 16 and the rest as 24).
class RenderTexture : public Asset {
 public:
  RenderTexture(int width, int height, int depthBits = 24) : width_(width), height_(height), depthBits_(depthBits) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }

 private:
  int width_;
  int height_;
  int depthBits_;
};

}  // namespace rv
