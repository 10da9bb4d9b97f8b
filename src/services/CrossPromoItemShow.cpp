/*
 * Fills a promotion tile each time it is enabled and opens the store on a press. onEnable stores
 * the banner it took in customBanner, and the press handler, registered in awake, reads it from
 * there.
 */
#include "services/CrossPromoItemShow.h"

#include "platform/core/GameObject.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "services/AppFiles.h"
#include "services/StoreLinks.h"

namespace rivora {

void CrossPromoItemShow::awake() {
  if (auto* b = gameObject().getComponent<rv::UIButton>()) b->onClick.push_back([this] { OnClickCPMini(); });
}

void CrossPromoItemShow::onEnable() {
  customBanner = ApiAds::cusBanner();
  if (!customBanner) {
    gameObject().setActive(false);
    return;
  }
  if (customBanner->title.empty() || customBanner->com.empty()) return;
  // Fetched before either widget is touched, so a failed load cannot put a new title over the old
  // picture.
  std::shared_ptr<rv::Texture> picture = AddOn::Utils::GetTextureFromPath(customBanner->imgUrl);
  if (!picture) return;
  if (textImage) textImage->mainTexture = std::move(picture);
  if (txtTitle) txtTitle->text = customBanner->title;
}

void CrossPromoItemShow::OnClickCPMini() {
  if (customBanner) StoreLinks::openPromoted(customBanner->com);
}

}  // namespace rivora
