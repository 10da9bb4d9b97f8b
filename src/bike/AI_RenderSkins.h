#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {
class MeshRenderer;
}

namespace rivora {

/// Tints three parts of a model (its chassis, side panel and rider) each in a colour drawn from `colorAi`.
class AI_RenderSkins : public rv::Behaviour<AI_RenderSkins> {
 public:
  AI_RenderSkins() = default;
  AI_RenderSkins(const AI_RenderSkins&) = default;

  rv::MeshRenderer* chasisRen = nullptr;  ///< its material 7 is tinted
  rv::MeshRenderer* sideRen = nullptr;    ///< its material 0
  rv::MeshRenderer* personRen = nullptr;  ///< its material 0
  std::vector<rv::Color> colorAi;

  void onEnable() override;

 private:
  void tint(rv::MeshRenderer* renderer, int material);
  bool tinted_ = false;
};

}  // namespace rivora
