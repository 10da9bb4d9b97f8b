#include "platform/prefs/EncryptedPrefs.h"

#include "platform/prefs/SealedCodec.h"

namespace rv {

EncryptedPrefs::EncryptedPrefs(std::filesystem::path dir, std::string fileName, Access access)
    : PrefsStore(std::move(dir), std::move(fileName), std::make_unique<SealedCodec>(), access) {}

std::filesystem::path EncryptedPrefs::keyFilePath() const { return SealedCodec::keyFileFor(filePath()); }

}  // namespace rv
