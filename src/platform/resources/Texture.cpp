#include "platform/resources/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cassert>
#include <climits>

#include "platform/core/Log.h"

namespace rv {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  assert(width >= 0 && height >= 0 && pixels_.size() == static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 3; i < pixels_.size(); i += 4) minAlpha_ = std::min(minAlpha_, pixels_[i]);
}

std::uint32_t Texture::pixel(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, const std::filesystem::path& file) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::error(file.string(), ": image file too large");
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    Log::error(file.string(), ": not a readable image: ", stbi_failure_reason());
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(rgba));
}

}  // namespace rv
