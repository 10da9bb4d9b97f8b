/*
 * Runs a tile that shows a packaged picture and opens a store page when pressed. awake finds the
 * button, hooks the press and starts the picture routine; the press reads comApk at that moment,
 * so a later Init changes where it leads.
 */
#include "services/ItemNoreDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITexture.h"
#include "services/PackagedFiles.h"
#include "services/StoreLinks.h"

namespace rivora {

void ItemNoreDialog::awake() {
  if (!btnClickAds) btnClickAds = gameObject().getComponent<rv::UIButton>();
  if (btnClickAds) btnClickAds->onClick.push_back([this] { OnClickAds(); });
  if (!comApk.empty()) Init(comApk, imageName);
  if (!imageName.empty()) LoadImageAsync(imageName);
}

void ItemNoreDialog::Init(const std::string& apk, const std::string& imgName) {
  comApk = apk;
  imageName = imgName;
  isInit = true;
}

void ItemNoreDialog::OnClickAds() { StoreLinks::openDetails(comApk); }

void ItemNoreDialog::LoadImageAsync(const std::string& name) { startRoutine(loadImage(name)); }

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
rv::Routine ItemNoreDialog::loadImage(std::string name) {
  co_await rv::nextFixedStep();
  std::shared_ptr<rv::Texture> t = PackagedFiles::request(engine(), name);
  // Leaving here keeps the background's colour, picture and active state as they were.
  if (!t || !imgBackground) co_return;
  imgBackground->color = rv::Color::white();
  imgBackground->mainTexture = std::move(t);
  imgBackground->gameObject().setActive(true);
}

}  // namespace rivora
