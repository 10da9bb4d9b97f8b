#include "services/StoreLinks.h"

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PrefsStore.h"

namespace rivora {

std::string StoreLinks::host() {
  std::string h = defaultHost;
  if (const rv::PrefsStore* s = GameData::plainStore(); s && s->hasKey(hostKey)) {
    std::string set = s->getString(hostKey);
    while (!set.empty() && set.back() == '/') set.pop_back();
    if (rv::UrlOpener::isOpenable(set + "/")) {
      h = std::move(set);
    } else {
      rv::Log::warning("StoreLinks: the setting \"", hostKey, "\" is not an http(s) host; the default is used");
    }
  }
  return h;
}

std::string StoreLinks::appPage() { return host() + "/store/apps/details?id=" + appId; }
std::string StoreLinks::moreGames() { return host() + "/store/apps/developer?id=" + developerId; }

}  // namespace rivora
