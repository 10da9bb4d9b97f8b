#include "platform/prefs/PlainPrefs.h"

#include "platform/prefs/PlainCodec.h"

namespace rv {

PlainPrefs::PlainPrefs(std::filesystem::path dir, std::string fileName, Access access)
    : PrefsStore(std::move(dir), std::move(fileName), std::make_unique<PlainCodec>(), access) {}

}  // namespace rv
