#pragma once
#include <string>
#include <string_view>

namespace rv {

/// Opens a web address with the desktop's URL handler: `xdg-open` started directly with the address as its one
/// argument (never through a shell, so nothing in the address is interpreted). Only a window run of the game hands
/// addresses over; headless runs and tests only log them, so that no browser opens behind a test.
class UrlOpener {
 public:
  UrlOpener() = delete;
  static constexpr std::size_t maxLength = 2048;

  /// Hand addresses to the desktop (true) or only log them (false, the default).
  static void setLaunching(bool launching);
  static bool launching();

  /// An http or https address of printable ASCII without blanks, at most `maxLength` long.
  static bool isOpenable(std::string_view url);
  /// Logs the address and, when launching, starts the handler without waiting for it. False when the address is
  /// refused or the handler could not be started (nothing is there to open it: no desktop, no xdg-open).
  static bool open(std::string_view url);
  /// The last address `open` accepted ("" before any).
  static const std::string& lastUrl();
  static void reset();
};

}  // namespace rv
