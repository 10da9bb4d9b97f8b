/*
 * Turns one JSON message into a banner or a reason for refusing it. parse runs the cheap checks on
 * the raw text first, then copies the known fields through a small table, and last applies the
 * rules on image, title and package id, using the small text tests above it. The first failed
 * check decides the reason.
 */
#include "services/CustomBannerMessage.h"

#include <nlohmann/json.hpp>

#include "platform/resources/JsonFile.h"

namespace rivora {

bool CustomBannerMessage::blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

bool CustomBannerMessage::isWebAddress(std::string_view text) {
  return text.substr(0, 7) == "http://" || text.substr(0, 8) == "https://";
}

bool CustomBannerMessage::isPackageId(std::string_view text) {
  if (text.empty() || text.size() > maxPackageIdLength) return false;
  int parts = 0;
  std::size_t from = 0;
  // The <= matters for a trailing dot: in "com." the second round starts at 4, the text's size,
  // finds an empty part and refuses. In "com.a" the last round leaves from at 6, past the size of
  // 5, and the loop ends with two parts.
  while (from <= text.size()) {
    std::size_t dot = text.find('.', from);
    if (dot == std::string_view::npos) dot = text.size();
    const std::string_view part = text.substr(from, dot - from);
    if (part.empty() || (part[0] >= '0' && part[0] <= '9')) return false;
    for (const char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) return false;
    }
    ++parts;
    from = dot + 1;
  }
  return parts >= 2;
}

CustomBannerMessage::Result CustomBannerMessage::parse(std::string_view message) {
  Result r;
  if (blank(message)) return r;
  if (message.size() > maxMessageLength) {
    r.reason = "longer than " + std::to_string(maxMessageLength) + " bytes";
    return r;
  }
  // Held to the JSON limits (depth, numbers); the failure's own message may quote the text, so it is not kept.
  nlohmann::json j;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(message, j, failure)) {
    r.reason = failure.syntax ? "not JSON" : "beyond the JSON limits";
    return r;
  }
  if (!j.is_object()) {
    r.reason = "not a JSON object";
    return r;
  }
  ApiAds::CustomBanner b;
  bool hasTitle = false, hasCom = false, hasImage = false;
  struct Field {
    const char* key;
    std::string* out;
    bool* present;
  };
  // Shared by "id" and "desc", whose absence is no reason to refuse.
  bool unused = false;
  const Field fields[] = {{"id", &b.id, &unused},          {"com", &b.com, &hasCom},
                          {"title", &b.title, &hasTitle},  {"desc", &b.desc, &unused},
                          {"imgUrl", &b.imgUrl, &hasImage}};
  for (const Field& f : fields) {
    const auto it = j.find(f.key);
    if (it == j.end() || it->is_null()) continue;  // absent (a null is what a writer of absent fields sends)
    if (!it->is_string()) {
      r.reason = std::string("\"") + f.key + "\" is not a text";
      return r;
    }
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxFieldLength) {
      r.reason = std::string("\"") + f.key + "\" is longer than " + std::to_string(maxFieldLength) + " bytes";
      return r;
    }
    *f.out = s;
    *f.present = true;
  }
  if (!hasImage || blank(b.imgUrl)) {
    r.reason = "no image";
    return r;
  }
  // Only an absent or null title is refused here; an empty one passes, so callers that need text
  // must test for it.
  if (!hasTitle) {
    r.reason = "no title";
    return r;
  }
  if (!hasCom || blank(b.com)) {
    r.reason = "no package id";
    return r;
  }
  if (!isPackageId(b.com) && !isWebAddress(b.com)) {
    r.reason = "the package id is neither a package id nor a web address";
    return r;
  }
  // The banner is set only at this point, so a refused message never carries a half-filled one.
  r.banner = std::move(b);
  return r;
}

}  // namespace rivora
