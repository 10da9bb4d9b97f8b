#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the start scene's controllers (LoadingScene, SplashLoadingController), the loading screen's component
/// (Loading) and the loaded scene's progress overlay (FakeLoading).
void registerLoadingComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
