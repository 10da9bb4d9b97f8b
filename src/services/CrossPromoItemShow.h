#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "services/ApiAds.h"

namespace rv {
class UILabel;
class UITexture;
}  // namespace rv

namespace rivora {

/// A cross-promotion tile: whenever it is enabled it takes the pushed banner, shows its picture and title, and
/// hides when there is none (two tiles enabled one after the other: the second gets nothing and hides). A banner
/// without its picture file, or without a package id, leaves the tile as it was. A press opens the store page.
class CrossPromoItemShow : public rv::Behaviour<CrossPromoItemShow> {
 public:
  CrossPromoItemShow() = default;
  CrossPromoItemShow(const CrossPromoItemShow&) = default;

  rv::UILabel* txtTitle = nullptr;
  rv::UITexture* textImage = nullptr;
  std::optional<ApiAds::CustomBanner> customBanner;

  void OnClickCPMini();

  std::string_view typeName() const override { return "CrossPromoItemShow"; }
  void awake() override;
  void onEnable() override;
};

}  // namespace rivora
