#pragma once
#include <string>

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
};

}  // namespace rivora
