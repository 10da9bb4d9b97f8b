/*
 * Shows randomly drawn packaged pictures in turn: a routine started in onEnable and stopped in
 * onDisable calls loadOne, and update fades the previous picture out above the new one.
 */
#include "services/SpriteLoaderChanger.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UITexture.h"
#include "services/PackagedFiles.h"

namespace rivora {

void SpriteLoaderChanger::onEnable() {
  isChanger = true;
  // Stops a cycle that may still be waiting, so that two never run side by side.
  stopRoutine(cycle_);
  cycle_ = startRoutine(cycle());
}

void SpriteLoaderChanger::onDisable() {
  isChanger = false;
  stopRoutine(cycle_);
}

rv::Routine SpriteLoaderChanger::cycle() {
  co_await rv::waitSeconds(firstWait);
  while (isChanger) {
    loadOne();
    co_await rv::waitSeconds(changeSeconds);
  }
}

void SpriteLoaderChanger::loadOne() {
  if (imageName.empty() || !img) return;
  const int pick = engine().cosmeticRandom().range(0, static_cast<int>(imageName.size()));
  std::shared_ptr<rv::Texture> t = PackagedFiles::request(engine(), imageName[static_cast<std::size_t>(pick)]);
  if (!t) return;
  const rv::Color grey(shownShade, shownShade, shownShade, 1.f);
  if (isLoaded && imgFader) {
    img->color = grey;
    imgFader->color = grey;
    // Has to come before img takes the new texture, or the fader would show the new picture too.
    imgFader->mainTexture = img->mainTexture;
    imgFader->gameObject().setActive(true);
    fade_ = fadeSeconds;
    img->mainTexture = std::move(t);
  } else {
    img->color = grey;
    img->mainTexture = std::move(t);
    isLoaded = true;
  }
  ++changes;
}

void SpriteLoaderChanger::update() {
  if (fade_ <= 0.f || !imgFader) return;
  fade_ = std::max(0.f, fade_ - time().deltaTime);
  // With fadeSeconds at 1, fade_ is 0.75 a quarter of a second after the change, and so is the
  // alpha.
  imgFader->color.a = fadeSeconds > 0.f ? fade_ / fadeSeconds : 0.f;
  if (fade_ <= 0.f) imgFader->gameObject().setActive(false);
}

}  // namespace rivora
