#include "services/BannerSizer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace rivora {

int BannerSizer::nearestEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  int n = static_cast<int>(down);
  if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
  return n;
}

BannerSizer::Layout BannerSizer::layoutFor(ApiAds::TypeBanner type, ApiAds::BannerPosition position, int screenWidth,
                                           int screenHeight) {
  using P = ApiAds::BannerPosition;
  const int W = screenWidth, H = screenHeight;
  Layout l;
  l.width = bannerWidth * nearestEven(static_cast<double>(W) / referenceWidth);
  l.height = bannerHeight * nearestEven(static_cast<double>(H) / referenceHeight);
  l.sized = type == ApiAds::TypeBanner::BANNER;
  // Whole-pixel halves, as the SDK's own layout does: an odd screen puts the extra pixel on the right and top.
  const int left = l.width / 2 - W / 2, right = W / 2 - l.width / 2;
  const int top = H / 2 - l.height / 2, bottom = l.height / 2 - H / 2;
  l.placed = true;
  switch (position) {
    case P::ATAS_KIRI: l.center = {static_cast<float>(left), static_cast<float>(top)}; break;
    case P::ATAS_TENGAH: l.center = {0.f, static_cast<float>(top)}; break;
    case P::ATAS_KANAN: l.center = {static_cast<float>(right), static_cast<float>(top)}; break;
    case P::BAWAH_KIRI: l.center = {static_cast<float>(left), static_cast<float>(bottom)}; break;
    case P::BAWAH_TENGAH: l.center = {0.f, static_cast<float>(bottom)}; break;
    case P::BAWAH_KANAN: l.center = {static_cast<float>(right), static_cast<float>(bottom)}; break;
    case P::ATAS_FULL:
    case P::BAWAH_FULL: l.placed = false; break;
  }
  return l;
}

void BannerSizer::start() { apply(); }

void BannerSizer::update() {
  const rv::Screen& s = engine().screen();
  if (s.width != laidOutWidth_ || s.height != laidOutHeight_) apply();
}

void BannerSizer::apply() {
  const rv::Screen& screen = engine().screen();
  laidOutWidth_ = screen.width;
  laidOutHeight_ = screen.height;
  // One unit of this object is one screen pixel: undo the scale of everything above it (the UI root's pixels per
  // design unit, brought up to date first so that the banner is right in its very first frame).
  if (rv::UIRoot* root = gameObject().getComponentInParent<rv::UIRoot>()) root->layout(screen);
  rv::Transform& t = transform();
  const float above = t.parent() ? t.parent()->lossyScale().x : 1.f;
  if (above > 0.f) t.setLocalScale({1.f / above, 1.f / above, 1.f});

  if (t.childCount() == 0) {
    rv::Log::error("BannerSizer on \"", gameObject().name(), "\": no banner body (first child) to lay out");
    return;
  }
  rv::Transform& body = *t.child(0);
  const Layout l = layoutFor(typeBanner, position, screen.width, screen.height);
  if (l.sized) {
    if (rv::UIWidget* w = body.gameObject().getComponent<rv::UIWidget>())
      w->setSize(static_cast<float>(l.width), static_cast<float>(l.height));
  }
  if (l.placed) body.setLocalPosition({l.center.x, l.center.y, body.localPosition().z});
}

}  // namespace rivora
