#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/ApiAds.h"

namespace rivora {

/// Reads the advert component's cross-promotion message (`Android_BannerJson`): a JSON object with the texts
/// `id`, `com`, `title`, `desc` and `imgUrl`. The message comes from outside the game, so it is read defensively:
/// a message that is too long, not JSON, not an object, carries one of those keys with a value that is not a text
/// or a text that is too long, or whose package id does not look like one, is refused with the reason (never with
/// the message's own text). The checks the game asks of a banner (a non-blank `imgUrl`, a `title`, a non-blank
/// `com`) are made here too.
class CustomBannerMessage {
 public:
  CustomBannerMessage() = delete;

  /// Longest message read, bytes; longest text of one field, bytes.
  static constexpr std::size_t maxMessageLength = 16 * 1024;
  static constexpr std::size_t maxFieldLength = 2048;
  /// Longest package id the store allows.
  static constexpr std::size_t maxPackageIdLength = 255;

  struct Result {
    std::optional<ApiAds::CustomBanner> banner;
    /// Why it was refused (empty for a blank message, which is ignored without a word); never holds message text.
    std::string reason;
  };

  static Result parse(std::string_view message);

  /// Only blanks (spaces, tabs, line breaks) or empty.
  static bool blank(std::string_view text);
  /// Letters, digits, `_` and `.`, at least two dot-separated parts, none empty, none starting with a digit
  /// ("com.maker.game").
  static bool isPackageId(std::string_view text);
  /// Begins with the web scheme, plain or secure ("http://", "https://").
  static bool isWebAddress(std::string_view text);
};

}  // namespace rivora
