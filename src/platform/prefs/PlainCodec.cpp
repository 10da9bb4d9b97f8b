#include "platform/prefs/PlainCodec.h"

namespace rv {

PrefsCodec::Readiness PlainCodec::prepare(const std::filesystem::path&, bool, bool, std::string&) {
  return Readiness::Ready;
}

std::optional<std::string> PlainCodec::encode(std::string_view text, std::string&) const {
  return std::string(text);
}

std::optional<std::string> PlainCodec::decode(std::string_view bytes) const { return std::string(bytes); }

}  // namespace rv
