#include "platform/ui/UITexture.h"

#include "platform/resources/Texture.h"

namespace rv {

void UITexture::makePixelPerfect() {
  if (!mainTexture) return;
  width = static_cast<float>(mainTexture->width()) * uvScale.x;
  height = static_cast<float>(mainTexture->height()) * uvScale.y;
}

void UITexture::build(std::vector<UIVertex>& out) {
  if (!mainTexture) return;
  quad(out, min(), max(), {uvOffset.x, uvOffset.y + uvScale.y}, {uvOffset.x + uvScale.x, uvOffset.y}, color);
}

bool UITexture::stale() const {
  return UIWidget::stale() || mainTexture.get() != lastTexture_ || !(uvOffset == lastOffset_) ||
         !(uvScale == lastScale_);
}

void UITexture::remember() {
  UIWidget::remember();
  lastTexture_ = mainTexture.get();
  lastOffset_ = uvOffset;
  lastScale_ = uvScale;
}

}  // namespace rv
