#pragma once

namespace rv {

/// Asks the window loop to change the running window (the settings' display page): each request bumps `serial`,
/// and the loop, which remembers the last serial it applied, re-reads the window settings when it moves.
/// Process-wide, as the window is; headless runs have no loop and ignore it.
struct WindowRequest {
  unsigned serial = 0;

  static WindowRequest& current();
  void post() { ++serial; }
};

}  // namespace rv
