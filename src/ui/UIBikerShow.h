#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "loading/SceneEntry.h"
#include "platform/core/Component.h"

namespace rv {
class Texture;
class UILabel;
class UITexture;
}  // namespace rv

namespace rivora {

/// The rider introduction shown while the race scene finishes loading: the track's name and the six riders of
/// the grid with their flags (the player's own flag is left out). When the loading overlay completes it starts
/// the race music and, 2 s later, hands over to the race: Play with only the throttle live, and the countdown.
/// Lives on the root of the panel "UI/UIBikerShow", which the race scene places; it is the race scene's entry, which
/// the loading overlay hands over to.
class UIBikerShow : public rv::Behaviour<UIBikerShow>, public SceneEntry {
 public:
  static constexpr int riderCount = 6;
  /// The picture every rider's flag is drawn from for now (one country).
  static constexpr const char* flagTextureName = "UITexture/INA";
  /// Seconds of scaled time between the overlay's completion and the hand-over.
  static constexpr float continueDelay = 2.f;

  static UIBikerShow* instance;

  UIBikerShow() = default;
  UIBikerShow(const UIBikerShow&) = default;

  // --- from the panel resource ---
  std::array<rv::UITexture*, riderCount> flag{};
  std::array<rv::UILabel*, riderCount> bikerName{};
  /// The track's display name.
  rv::UILabel* countryName = nullptr;
  /// Paths in the panel of the six flags and six names, resolved into the arrays above when it wakes.
  std::vector<std::string> flagPaths;
  std::vector<std::string> bikerNamePaths;

  /// The flag pictures while the introduction is up, one per slot.
  std::array<std::shared_ptr<rv::Texture>, riderCount> flagTexture{};

  /// Fills the panel for the race just built (race controller's start-up): the HUD goes away meanwhile.
  void init();
  /// The loading overlay reached 100 %: music now, the race 2 s later.
  void autoContinue() override;
  /// Enters Play with every HUD control off but the throttle, starts the countdown and goes away.
  void continueGame();
  /// Takes the panel away and lets its flag pictures go.
  void hide();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  bool continuing_ = false;  // the hand-over is due: a tap may bring it forward (SkipWhenSeen)
};

}  // namespace rivora
