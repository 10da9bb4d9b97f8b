#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rivora {

/// The web addresses of the game's store pages: its own details page (for rating) and the maker's list of games.
/// The host is a setting, "storeHost" in the plain settings store (settings.json in the save folder), so that a
/// build for another store, or a test, can point the links elsewhere; a host that is not a plain http(s) address is
/// ignored for the default.
class StoreLinks {
 public:
  StoreLinks() = delete;
  static constexpr const char* hostKey = "storeHost";
  static constexpr const char* defaultHost = "https://play.google.com";
  /// The game's package id in the store.
  static constexpr const char* appId = "com.rivora.motoracing";
  /// The maker's name in the store.
  static constexpr const char* developerId = "Rivora+Games";

  /// The host setting, or the default; without a trailing slash.
  static std::string host();
  /// host + "/store/apps/details?id=" + appId
  static std::string appPage();
  /// host + "/store/apps/developer?id=" + developerId
  static std::string moreGames();
  /// The store's details page of another app: host + "/store/apps/details?id=" + `packageId`; nothing when
  /// `packageId` does not look like a package id (letters, digits, `_` and `.`), so nothing else reaches the address.
  static std::optional<std::string> detailsPage(std::string_view packageId);
  /// Where a promoted app's `com` leads: a web address unchanged, but only one on the store host (host + "/..."),
  /// else the details page of the package id; nothing when it is neither.
  static std::optional<std::string> promotedLink(std::string_view com);
  /// Opens `promotedLink(com)`; false (with a warning that does not repeat `com`) when there is none or it could not
  /// be opened.
  static bool openPromoted(std::string_view com);
  /// Opens `detailsPage(packageId)`, the same way.
  static bool openDetails(std::string_view packageId);
};

}  // namespace rivora
