#pragma once
#include <string>

namespace rv {
class Engine;
}

namespace rivora {

/// Where a watched replay is, drawn on the race's HUD near its bottom-left corner: the time, a bar filled to that
/// point of the race and the whole length ("1:23.4 [=======>--------] 3:05.7"), with the speed and camera after
/// it. The bottom strip of the window under it is where a click seeks (ReplayViewer).
class ReplayScrubber {
 public:
  static constexpr const char* objectName = "ReplayScrubber";
  static constexpr int barCells = 16;

  /// A replay time as the scrubber and the window's title write it: "1:23.4".
  static std::string clock(double seconds);
  /// The bar's text for `seconds` of `total`.
  static std::string bar(double seconds, double total);
  /// Writes `text` into the scrubber's label on the HUD of the running race, making the label first when the race
  /// scene has none (after a seek backwards, a new one); nothing without a HUD.
  static void show(rv::Engine& engine, const std::string& text);
};

}  // namespace rivora
