#pragma once
#include <memory>

#include "platform/ui/UIWidget.h"

namespace rv {

/// A whole image (or the part `uvOffset` + `uvScale` picks, in image widths from its top-left corner) stretched
/// over the widget: flags, city pictures, cups. Without an image it draws nothing.
class UITexture : public UIWidget {
 public:
  UITexture() = default;
  UITexture(const UITexture&) = default;

  std::shared_ptr<Texture> mainTexture;
  Vector2 uvOffset{0.f, 0.f};
  Vector2 uvScale{1.f, 1.f};

  std::unique_ptr<Component> clone() const override { return std::make_unique<UITexture>(*this); }
  std::string_view typeName() const override { return "UITexture"; }
  const std::shared_ptr<Texture>& texture() const override { return mainTexture; }
  /// Makes the widget the size of the image's pixels.
  void makePixelPerfect();

 protected:
  void build(std::vector<UIVertex>& out) override;
  bool stale() const override;
  void remember() override;

 private:
  const Texture* lastTexture_ = nullptr;
  Vector2 lastOffset_, lastScale_;
};

}  // namespace rv
