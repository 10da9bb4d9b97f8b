/*
 * Loads a packaged logo in a routine and reveals it when ready. awake starts the routine, start
 * hides the image, and load shows it again.
 */
#include "services/LogoLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UITexture.h"
#include "services/PackagedFiles.h"

namespace rivora {

void LogoLoader::awake() {
  if (!loaded) routine_ = startRoutine(load());
}

void LogoLoader::start() {
  if (!img) return;
  img->color = rv::Color::black();
  img->gameObject().setActive(false);
}

rv::Routine LogoLoader::load() {
  co_await rv::nextFixedStep();
  std::shared_ptr<rv::Texture> t = PackagedFiles::request(engine(), imageName);
  if (!t || !img) co_return;
  // Set only once a picture and a target exist, so a failed load leaves it false.
  loaded = true;
  img->color = rv::Color::white();
  img->mainTexture = std::move(t);
  img->gameObject().setActive(true);
}

}  // namespace rivora
