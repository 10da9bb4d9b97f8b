#pragma once
#include "platform/prefs/PrefsStore.h"

namespace rv {

/// The player's progress, sealed so that it cannot be read or edited outside the game (see SealedCodec for the
/// file layout). The key lives in `<fileName>.key` beside the store file; losing it loses the progress, which is
/// then moved aside and reported like a damaged file.
class EncryptedPrefs : public PrefsStore {
 public:
  explicit EncryptedPrefs(std::filesystem::path dir, std::string fileName = "progress.dat",
                          Access access = Access::ReadWrite);

  std::filesystem::path keyFilePath() const;
};

}  // namespace rv
