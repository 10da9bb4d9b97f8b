#pragma once
#include <memory>
#include <string>

#include "sim/RaceView.h"

namespace rv {
class Application;
}

namespace rivora {

/// What every screenshot command does before it rides: the output file checked, and an offscreen view of the size
/// asked for. Each prints its failure as the screenshot command's own line.
struct ShotView {
  /// `out` can be written; else the reason is printed and the command should exit 2.
  static bool checkOut(const std::string& out);
  /// An offscreen view of width × height pixels without vsync; null, with the reason printed, when no GL context
  /// can be made (the command should exit 1).
  static std::unique_ptr<RaceView> open(rv::Application& app, int width, int height);
};

}  // namespace rivora
