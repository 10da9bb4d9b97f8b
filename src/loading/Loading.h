#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/PlayMethod.h"
#include "core/RaceType.h"
#include "platform/core/Component.h"

namespace rv {
class Engine;
struct AsyncOperation;
}  // namespace rv

namespace rivora {

/// The loading screen between two scenes. `loadLevel` remembers where the player is going and swaps the current
/// scene for the "Loading" scene, whose Loading component loads the destination in the background and shows its
/// progress and a hint for the coming race.
class Loading : public rv::Behaviour<Loading> {
 public:
  static constexpr const char* LoadingLevelName = "Loading";
  /// How often the banner is hidden again while the destination loads, s of real time (an advert SDK may bring
  /// it back on its own).
  static constexpr float hideBannerInterval = 0.1f;

  static std::string nextLevelName;
  /// Progress of the destination's load, percent 0..100.
  static int progress;
  /// The loaded scene's progress overlay has counted to 100 and handed over; false while loading.
  static bool hasGet100;

  /// Goes to `nextLevel` through the loading screen. A race ("Racing", "FreePlayScene") is preceded by an
  /// interstitial advert. Without a "Loading" scene the destination is loaded directly.
  static void loadLevel(rv::Engine& engine, const std::string& nextLevel);

  /// The hint shown on the way into a race: career races explain their rule; quick races have none.
  static std::optional<std::string> hintFor(RaceType raceType, PlayMethod playMethod);

  /// The hint text chosen at start, for the description widget.
  std::optional<std::string> hint;

  // --- engine callbacks ---
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  rv::Routine hideBannerWhileLoading();
  /// The scene to load: nextLevelName, or "MainMenu" when no scene answers that name; "" to stay here.
  std::string destination() const;

  std::shared_ptr<rv::AsyncOperation> async_;
};

}  // namespace rivora
