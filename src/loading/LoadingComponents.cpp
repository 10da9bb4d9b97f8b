#include "loading/LoadingComponents.h"

#include "loading/Loading.h"
#include "platform/resources/ComponentRegistry.h"

namespace rivora {

void registerLoadingComponents(rv::ComponentRegistry& registry) { registry.registerType<Loading>("Loading"); }

}  // namespace rivora
