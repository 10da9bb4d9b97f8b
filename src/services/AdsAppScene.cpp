#include "services/AdsAppScene.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "services/StoreLinks.h"

namespace rivora {

void AdsAppScene::awake() {
  if (auto* b = gameObject().getComponent<rv::UIButton>()) b->onClick.push_back([this] { OnClick(comApk); });
}

void AdsAppScene::OnClick(const std::string& apk) { StoreLinks::openDetails(apk); }

}  // namespace rivora
