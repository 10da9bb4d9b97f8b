#pragma once
#include "platform/prefs/PrefsStore.h"

namespace rv {

/// The same store as EncryptedPrefs with readable JSON in the file and no key, for settings a player may edit.
/// A file that fails to parse is treated like one that fails authentication.
class PlainPrefs : public PrefsStore {
 public:
  explicit PlainPrefs(std::filesystem::path dir, std::string fileName = "settings.json",
                      Access access = Access::ReadWrite);
};

}  // namespace rv
