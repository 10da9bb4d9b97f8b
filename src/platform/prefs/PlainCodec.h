#pragma once
#include "platform/prefs/PrefsCodec.h"

namespace rv {

/// Stores the JSON text as it is: nothing to authenticate, so a damaged file shows up as one that fails to parse.
/// A value of the wrong type is dropped alone (the player may have typed 0.5 or true).
class PlainCodec final : public PrefsCodec {
 public:
  Readiness prepare(const std::filesystem::path& storeFile, bool storeFilesExist, bool readOnly,
                    std::string& why) override;
  std::optional<std::string> encode(std::string_view text, std::string& error) const override;
  std::optional<std::string> decode(std::string_view bytes) const override;
  bool dropsBadValues() const override { return true; }
};

}  // namespace rv
