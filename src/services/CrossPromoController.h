#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "services/ApiAds.h"

namespace rv {
class GameObject;
class UILabel;
class UITexture;
}  // namespace rv

namespace rivora {

/// The cross-promotion panel: half a second after it is made it shows the banner the advert component pushed (its
/// title and picture), from the third launch of the game on. A press opens the promoted app's store page.
class CrossPromoController : public rv::Behaviour<CrossPromoController> {
 public:
  /// The plain-store key the start scene counts launches in, and the first launch that shows the panel.
  static constexpr const char* launchesKey = "AppShowGameOpen";
  static constexpr int firstLaunchShown = 3;
  static constexpr float showDelay = 0.5f;  ///< s after creation

  CrossPromoController() = default;
  CrossPromoController(const CrossPromoController&) = default;

  rv::UITexture* image = nullptr;
  rv::UILabel* textView = nullptr;
  rv::GameObject* panelPromo = nullptr;
  std::optional<ApiAds::CustomBanner> customBanner;

  void Show();
  void OnClickCPMini();

  std::string_view typeName() const override { return "CrossPromoController"; }
  void awake() override;
};

}  // namespace rivora
