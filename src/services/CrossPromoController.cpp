#include "services/CrossPromoController.h"

#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "services/AppFiles.h"
#include "services/StoreLinks.h"

namespace rivora {

void CrossPromoController::awake() {
  if (panelPromo) {
    panelPromo->setActive(false);
    if (auto* b = panelPromo->getComponent<rv::UIButton>()) b->onClick.push_back([this] { OnClickCPMini(); });
  }
  invoke("Show", showDelay, [this] { Show(); });
}

void CrossPromoController::Show() {
  const rv::PrefsStore* plain = GameData::plainStore();
  if (!plain || plain->getInt(launchesKey, 0) < firstLaunchShown) return;  // not in the first two launches
  customBanner = ApiAds::cusBanner();
  if (!customBanner) {
    if (panelPromo) panelPromo->setActive(false);
    return;
  }
  if (customBanner->imgUrl.empty() || customBanner->title.empty()) return;
  if (textView) textView->text = customBanner->title;
  std::shared_ptr<rv::Texture> picture = AddOn::Utils::GetTextureFromPath(customBanner->imgUrl);
  // Without a device the panel shows with its title alone when the picture is not there (the test banner's is no
  // file); on a device a banner without its picture is not shown.
  if (!picture && ApiAds::onDevice()) return;
  if (panelPromo) panelPromo->setActive(true);
  if (picture && image) image->mainTexture = std::move(picture);
}

void CrossPromoController::OnClickCPMini() {
  if (customBanner) StoreLinks::openPromoted(customBanner->com);
}

}  // namespace rivora
