#include "platform/app/EngineModule.h"

#include "platform/anim/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIComponents.h"

namespace rv {

void registerEngine(Resources& resources, ComponentRegistry& registry) {
  registerDefaultLoaders(resources);
  registerAudioLoaders(resources);
  registerUILoaders(resources);
  registerResourceComponents(registry);
  registerPhysicsComponents(registry);
  registerRenderComponents(registry);
  registerAnimationComponents(registry);
  registerAudioComponents(registry);
  registerUIComponents(registry);
}

}  // namespace rv
