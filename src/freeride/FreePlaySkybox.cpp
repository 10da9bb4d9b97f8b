#include "freeride/FreePlaySkybox.h"

#include "platform/core/Engine.h"
#include "platform/resources/Material.h"
#include "platform/resources/Texture.h"

namespace rivora {

void FreePlaySkybox::awake() {
  if (!materialSky || skyTexture.empty()) return;
  const int pick = engine().cosmeticRandom().range(0, static_cast<int>(skyTexture.size()));
  materialSky->setMainTexture(skyTexture[static_cast<std::size_t>(pick)]);
}

}  // namespace rivora
