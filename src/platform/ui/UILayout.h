#pragma once

namespace rv {

class Engine;

/// The layout pass, run before the UI takes hits and before it draws: every root is placed for the current
/// screen, then every anchor follows its side. It also moves the widgets of an object that changed scenes
/// (kept across scene loads) to the lists of the scene that holds them now.
class UILayout {
 public:
  static void run(Engine& engine);
};

}  // namespace rv
