#pragma once
#include <optional>

#include "core/AutoQuality.h"

namespace rv {
struct CommandContext;
}

namespace rivora {

class RaceView;

/// The automatic quality's measurement on a player's machine: on the first start in a window, and again when the
/// graphics driver changed, a seeded race on a scratch save folder is drawn for a short stretch at each candidate
/// preset and render scale (best first, stopping at the first that holds 60 frames a second; AutoQuality) into the
/// game's window without showing it, and the choice is stored with the driver in the player's settings. Only with
/// the "auto" quality; never headless, in tests or under `rivora drive` (nothing calls it there).
class QualityProbe {
 public:
  QualityProbe() = delete;

  /// Frames timed per candidate.
  static constexpr int framesPerCandidate = 30;

  /// Measures when due (see above) and stores the choice; nothing when not due. The game's launch comes after.
  static std::optional<AutoQuality::Choice> runIfDue(rv::CommandContext& context, RaceView& view);
};

}  // namespace rivora
