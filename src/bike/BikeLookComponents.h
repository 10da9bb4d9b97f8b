#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers what the bikes look like in a race and in the menu: the dust effect (FXManager), the skid marks
/// (Skidmarks, WheelSkidmarks), the brake-mark pool (BrakeMark), the blob shadow (Shadow) and the skins
/// (PlayerSkinSetter, PlayerControlInMenu, PlayerMaterialInMenu, AI_RenderSkins), with their template and scene
/// fields.
void registerBikeLookComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
