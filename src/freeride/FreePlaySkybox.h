#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class Material;
class Texture;
}  // namespace rv

namespace rivora {

/// Gives the free-ride sky one of its textures, picked at random when the scene is built.
class FreePlaySkybox : public rv::Behaviour<FreePlaySkybox> {
 public:
  std::vector<std::shared_ptr<rv::Texture>> skyTexture;
  std::shared_ptr<rv::Material> materialSky;

  /// The sky is scenery, so the pick draws from the cosmetic generator: it never changes how a seeded ride runs.
  void awake() override;
};

}  // namespace rivora
