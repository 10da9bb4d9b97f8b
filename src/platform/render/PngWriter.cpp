/*
 * Encodes an image to PNG in memory, then saves those bytes to disk.
 */
#include "platform/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

// The encoder may deliver its output in several pieces, so each is added to the string behind the
// context pointer.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string PngWriter::encode(const Texture& image) {
  std::string out;
  if (image.width() <= 0 || image.height() <= 0) return out;
  // Four bytes per pixel with no row padding; a failure drops partial output so that empty means
  // failure.
  if (!stbi_write_png_to_func(&append, &out, image.width(), image.height(), 4, image.pixels().data(),
                              image.width() * 4))
    out.clear();
  return out;
}

bool PngWriter::write(const Texture& image, const std::filesystem::path& file) {
  // Encoding comes before opening, so a failed encode leaves an existing file untouched.
  const std::string bytes = encode(image);
  if (bytes.empty()) {
    Log::error(file.string(), ": cannot encode an image of ", image.width(), " x ", image.height(), " pixels");
    return false;
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  // Flushing here brings out errors in buffered writes before success is reported.
  if (!f || !f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !f.flush()) {
    Log::error(file.string(), ": cannot write the image");
    return false;
  }
  return true;
}

}  // namespace rv
