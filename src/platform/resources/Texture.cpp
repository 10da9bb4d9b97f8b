#include "platform/resources/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

namespace rv {
namespace {

/// Whether no chunk of a PNG file claims more bytes than the file has left (a file cut short between chunks is left
/// to the decoder). The decoder makes room for a chunk's data by the length the chunk claims before it reads any,
/// so a 1 KB file could otherwise make it reserve gigabytes.
bool chunksFit(std::string_view png) {
  std::size_t at = 8;  // after the signature
  while (png.size() >= at + 8) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + i])); };
    const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > png.size() - at - 8) return false;
    if (png.substr(at + 4, 4) == "IEND") return true;
    at += 8 + static_cast<std::size_t>(length) + 4;  // length and type, data, CRC
  }
  return true;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height) {
  assert(width >= 0 && height >= 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4);
  takePixels(std::move(rgba));
}

void Texture::takePixels(std::vector<std::uint8_t> rgba) const {
  pixels_ = std::move(rgba);
  minAlpha_ = 255;
  for (std::size_t i = 3; i < pixels_.size(); i += 4) minAlpha_ = std::min(minAlpha_, pixels_[i]);
}

void Texture::decodeNow() const {
  const std::string bytes = std::move(encoded_);
  encoded_.clear();
  int w = 0, h = 0, channels = 0;
  const bool fits = chunksFit(bytes);
  stbi_uc* data = fits ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &w, &h, &channels, 4)
                       : nullptr;
  if (!data || w != width_ || h != height_) {
    // A good header over a broken body: the image keeps its size, opaque white, so that whatever uses it still
    // has every pixel it expects.
    Log::error(file_, ": not a readable image: ",
               !fits ? "a chunk claims more bytes than the file has"
                     : (data ? "the size differs from the header's" : stbi_failure_reason()));
    if (data) stbi_image_free(data);
    takePixels(std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4, 255));
    return;
  }
  takePixels(std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4));
  stbi_image_free(data);
}

std::uint32_t Texture::pixel(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  decodeOnFirstUse();
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, const std::filesystem::path& file) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::error(file.string(), ": image file too large");
    return nullptr;
  }
  static constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
  if (!std::string_view(bytes).starts_with(pngSignature)) {
    Log::error(file.string(), ": not a readable image: not a PNG file");
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                             &channels)) {
    Log::error(file.string(), ": not a readable image: ", stbi_failure_reason());
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || static_cast<long long>(w) * h > maxPixels) {
    Log::error(file.string(), ": an image of ", w, " x ", h, " pixels is larger than the ", maxSide,
               " pixels a side and ", maxPixels, " in all an image may have");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width_ = w;
  texture->height_ = h;
  texture->file_ = file.string();
  texture->encoded_ = bytes;
  return texture;
}

std::shared_ptr<Texture> Texture::decodeOutside(const std::string& bytes) {
  static constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() > static_cast<std::size_t>(INT_MAX) || !std::string_view(bytes).starts_with(pngSignature))
    return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) return nullptr;
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || static_cast<long long>(w) * h > maxPixels) return nullptr;
  if (!chunksFit(bytes)) return nullptr;
  int dw = 0, dh = 0;
  stbi_uc* rgba = stbi_load_from_memory(data, size, &dw, &dh, &channels, 4);
  if (!rgba) return nullptr;
  std::shared_ptr<Texture> t;
  if (dw == w && dh == h)
    t = std::make_shared<Texture>(w, h, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(w) * h * 4));
  stbi_image_free(rgba);
  return t;
}

}  // namespace rv
