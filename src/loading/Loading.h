#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/PlayMethod.h"
#include "core/RaceType.h"
#include "platform/core/Component.h"

namespace rv {
class Engine;
class UILabel;
class UISprite;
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
  /// Counts the calls of `loadLevel` since the process started, so that a watcher can tell the frame a load was
  /// asked for (the name alone stays the same from one race to the next).
  static long loadRequests;
  /// Progress of the destination's load, percent 0..100.
  static int progress;
  /// The loaded scene's progress overlay has counted to 100 and handed over; false while loading.
  static bool hasGet100;

  /// Goes to `nextLevel` through the loading screen. A race ("Racing", "FreePlayScene") is preceded by an
  /// interstitial advert. Without a "Loading" scene the destination is loaded directly.
  static void loadLevel(rv::Engine& engine, const std::string& nextLevel);
  /// Loads the running scene again where it is, without the loading screen (free ride's restart and reload key).
  /// Nothing is left to load, so the new scene's progress overlay stands at 100 % and hands over to the scene's
  /// entry at once, as after a load through the loading screen. (A bare reload would leave the overlay waiting for
  /// a load that never comes, over the HUD, for ever.)
  static void reloadActiveScene(rv::Engine& engine);

  /// The hint shown on the way into a race: career races explain their rule; quick races have none.
  static std::optional<std::string> hintFor(RaceType raceType, PlayMethod playMethod);

  /// Sets a screen's hint label for the trip to `nextLevelName`: hidden on the way to the menu and before a quick
  /// race, the rule of a career race otherwise (a play method without a rule leaves the label's own text).
  static void showHint(rv::UILabel* description);
  /// Writes `percent` followed by "%" into the label (no allocation once the text was reserved) and `fill` (0..1)
  /// into the spinner.
  static void showProgress(rv::UILabel* label, rv::UISprite* spinner, int percent, float fill);
  /// Turns the spinner on by `degrees` (clockwise) from `angle`; returns the new angle.
  static float spin(rv::UISprite* spinner, float angle, float degrees);

  /// The hint text chosen at start, for the description widget.
  std::optional<std::string> hint;

  // --- widgets of the loading scene; a missing one is skipped ---
  rv::UILabel* progressTXT = nullptr;
  /// The spinner: its fill shows the progress.
  rv::UISprite* circleSprite = nullptr;
  rv::UILabel* description = nullptr;
  /// The coming track's name.
  rv::UILabel* currentTrack = nullptr;
  /// Spin of the spinner, degrees per second of real time.
  float rotateSpeed = 20.f;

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
  float spin_ = 0.f;  ///< degrees
};

}  // namespace rivora
