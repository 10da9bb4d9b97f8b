// An image (.png, or another format the decoder knows): the header read at load, then the pixels decoded, as the
// first draw or sprite lookup does.
#include "FuzzSupport.h"
#include "platform/resources/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  std::shared_ptr<rv::Texture> texture = rv::Texture::decode(rivora::fuzz::text(data, size), "textures/Fuzz.png");
  if (!texture) return 0;
  const std::size_t expected = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
  if (texture->pixels().size() != expected) __builtin_trap();
  if (texture->width() > 0 && texture->height() > 0) (void)texture->pixel(texture->width() - 1, texture->height() - 1);
  return 0;
}
