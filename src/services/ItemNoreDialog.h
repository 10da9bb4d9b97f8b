#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv {
class UIButton;
class UITexture;
}  // namespace rv

namespace rivora {

/// A tile for one of the maker's apps: its background is a packaged picture and a press opens the app's store
/// page. The panel sets `comApk` and `imageName`; when it wakes with both it sets itself up (`Init`) and loads the
/// picture. A package id that does not look like one opens nothing.
class ItemNoreDialog : public rv::Behaviour<ItemNoreDialog> {
 public:
  ItemNoreDialog() = default;
  ItemNoreDialog(const ItemNoreDialog&) = default;

  rv::UITexture* imgBackground = nullptr;
  rv::UIButton* btnClickAds = nullptr;
  std::string comApk;
  /// The packaged picture of the tile, from the panel.
  std::string imageName;
  bool isInit = false;

  void Init(const std::string& apk, const std::string& imgName);
  void OnClickAds();
  void LoadImageAsync(const std::string& name);

  std::string_view typeName() const override { return "ItemNoreDialog"; }
  void awake() override;

 private:
  rv::Routine loadImage(std::string name);
};

}  // namespace rivora
