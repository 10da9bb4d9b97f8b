#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "services/ApiAds.h"

namespace rivora {

/// Lays out a dummy banner the way the phone's advert SDK would: its object's units become screen pixels, a plain
/// `BANNER` is 320 × 50 pixels times the screen's whole-number density step (800 × 480 counts as step 1), and the
/// banner body (the object's first child) is pushed into the corner or edge its position names.
///
/// Runs at start and again whenever the screen changes size, so a resized window keeps the banner in its corner.
class BannerSizer : public rv::Behaviour<BannerSizer> {
 public:
  /// The screen a density step of 1 stands for, pixels, and the plain banner's size at that step.
  static constexpr int referenceWidth = 800;
  static constexpr int referenceHeight = 480;
  static constexpr int bannerWidth = 320;
  static constexpr int bannerHeight = 50;

  BannerSizer() = default;
  BannerSizer(const BannerSizer&) = default;

  ApiAds::TypeBanner typeBanner = ApiAds::TypeBanner::BANNER;
  ApiAds::BannerPosition position = ApiAds::BannerPosition::BAWAH_TENGAH;

  /// Where the banner body goes on a W × H pixel screen: its size (when `sized`) and its centre relative to the
  /// screen's centre (when `placed`), pixels.
  struct Layout {
    bool sized = false;
    bool placed = false;
    int width = 0, height = 0;
    rv::Vector2 center{0.f, 0.f};
  };
  static Layout layoutFor(ApiAds::TypeBanner type, ApiAds::BannerPosition position, int screenWidth,
                          int screenHeight);
  /// `value` rounded to the nearest whole number, an exact half to the even one (1.5 → 2, 2.5 → 2).
  static int nearestEven(double value);

  std::string_view typeName() const override { return "BannerSizer"; }
  void start() override;
  void update() override;

  /// Lays the banner out for the current screen now.
  void apply();

 private:
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
};

}  // namespace rivora
