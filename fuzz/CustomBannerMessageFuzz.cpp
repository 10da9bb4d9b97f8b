// The advert component's cross-promotion message is text from outside the game: reading it must take any bytes,
// and a banner it lets through must pass every check the tiles rely on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/CustomBannerMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using rivora::CustomBannerMessage;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CustomBannerMessage::Result r = CustomBannerMessage::parse(text);
  if (!r.banner) {
    // A refusal names its reason, except for a blank message; it never repeats the message.
    if (r.reason.empty() != CustomBannerMessage::blank(text)) __builtin_trap();
    if (r.reason.size() > 120) __builtin_trap();
    return 0;
  }
  const auto& b = *r.banner;
  if (CustomBannerMessage::blank(b.imgUrl) || CustomBannerMessage::blank(b.com)) __builtin_trap();
  if (!CustomBannerMessage::isPackageId(b.com) && !CustomBannerMessage::isWebAddress(b.com)) __builtin_trap();
  for (const auto* f : {&b.id, &b.com, &b.title, &b.desc, &b.imgUrl})
    if (f->size() > CustomBannerMessage::maxFieldLength) __builtin_trap();
  return 0;
}
