/*
 * Loads one packaged picture into a widget: awake starts the load, and start restarts it once the
 * widget is known and has been blackened.
 */
#include "services/SpriteLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UITexture.h"
#include "services/PackagedFiles.h"

namespace rivora {

void SpriteLoader::awake() {
  if (!loaded) routine_ = startRoutine(load());
}

void SpriteLoader::start() {
  if (!img) img = gameObject().getComponent<rv::UITexture>();
  if (img) img->color = rv::Color::black();
  loaded = false;
  stopRoutine(routine_);
  routine_ = startRoutine(load());
}

rv::Routine SpriteLoader::load() {
  std::shared_ptr<rv::Texture> t = PackagedFiles::request(engine(), imageName);
  rv::Log::debug("SpriteLoader: ", PackagedFiles::StreamingURL(engine(), imageName));
  // If either is missing, the load ends with loaded still false; a file that is not packaged
  // leaves the widget black.
  if (!t || !img) co_return;
  loaded = true;
  img->color = rv::Color(shownShade, shownShade, shownShade, 1.f);
  img->mainTexture = std::move(t);
}

}  // namespace rivora
