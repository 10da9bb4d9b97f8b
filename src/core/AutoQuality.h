#pragma once
#include <functional>
#include <string>

namespace rv {
class PrefsStore;
}

namespace rivora {

/// The automatic quality choice: a short measurement of this machine picks the best preset and render scale that
/// hold 60 frames a second, on the first start and again after a change of graphics driver. Candidates go from
/// the best (high preset, full scale) down, preset by preset, each at full and reduced scale; the first whose
/// measured frame time leaves a margin under 16.7 ms wins; when none does, the lowest preset at the lowest scale.
///
/// The measurement is handed in: the game's window measures frames drawn; headless runs, tests and drive scripts
/// never measure and a scripted measurement stands in.
class AutoQuality {
 public:
  AutoQuality() = delete;

  /// Seconds a frame takes at `preset` (GameSettings::Low..High) and render `scale`.
  using Measure = std::function<float(int preset, float scale)>;

  struct Choice {
    int preset = 2;
    float scale = 1.f;
    float frameSeconds = 0.f;  ///< what the winner measured
  };

  /// Frame time a choice must stay under: 16.7 ms less a tenth for what a race adds to the measurement.
  static constexpr float budgetSeconds = 0.9f / 60.f;
  /// Render scales tried per preset, best first.
  static constexpr float scales[] = {1.f, 0.85f, 0.7f};

  static Choice choose(const Measure& measure);
  /// Whether the stored choice was made on another driver (or never).
  static bool needsMeasuring(const rv::PrefsStore* store, const std::string& driver);
  /// Stores the choice and the driver it was measured on (not flushed).
  static void store(rv::PrefsStore& store, const Choice& choice, const std::string& driver);
};

}  // namespace rivora
