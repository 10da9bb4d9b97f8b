/*
 * Builds store addresses on one configurable host and opens them. The host setting is looked up
 * anew for each address, and the open methods first go through detailsPage or promotedLink, so an
 * input that those refuse is never opened.
 */
#include "services/StoreLinks.h"

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PrefsStore.h"
#include "services/CustomBannerMessage.h"

namespace rivora {

std::string StoreLinks::host() {
  std::string h = defaultHost;
  if (const rv::PrefsStore* s = GameData::plainStore(); s && s->hasKey(hostKey)) {
    std::string set = s->getString(hostKey);
    while (!set.empty() && set.back() == '/') set.pop_back();
    // The trailing slashes are gone by now, because the page paths bring their own; one is added
    // back only for this test.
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

std::optional<std::string> StoreLinks::detailsPage(std::string_view packageId) {
  if (!CustomBannerMessage::isPackageId(packageId)) return std::nullopt;
  return host() + "/store/apps/details?id=" + std::string(packageId);
}

std::optional<std::string> StoreLinks::promotedLink(std::string_view com) {
  if (CustomBannerMessage::isWebAddress(com)) {
    // The slash ends the host name in the comparison, so a longer host name that merely begins
    // with the same letters does not match.
    const std::string prefix = host() + "/";
    if (com.substr(0, prefix.size()) != prefix || !rv::UrlOpener::isOpenable(com)) return std::nullopt;
    return std::string(com);
  }
  // Whatever is not a web address is tried as a package id, and gives nothing if it does not look
  // like one.
  return detailsPage(com);
}

bool StoreLinks::openPromoted(std::string_view com) {
  const std::optional<std::string> link = promotedLink(com);
  if (!link) {
    rv::Log::warning("StoreLinks: a promoted app's link is neither a package id nor a page on the store host; not opened");
    return false;
  }
  return rv::UrlOpener::open(*link);
}

bool StoreLinks::openDetails(std::string_view packageId) {
  const std::optional<std::string> link = detailsPage(packageId);
  if (!link) {
    rv::Log::warning("StoreLinks: a store link's package id does not look like one; not opened");
    return false;
  }
  return rv::UrlOpener::open(*link);
}

}  // namespace rivora
