#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the start scene's controllers (LoadingScene, SplashLoadingController), the loading screen's component
/// (Loading), the loaded scene's progress overlay (FakeLoading) and the VR ride's loading screen (VRLoading).
void registerLoadingComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
