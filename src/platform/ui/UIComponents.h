#pragma once

namespace rv {

class ComponentRegistry;
class Resources;

/// Registers the widget toolkit's components under their class names ("UIRoot", "UIPanel", "UIWidget",
/// "UILabel", "UISprite", "UITexture", "UIAnchor", "UIButton", "UIEventListener", "UIProgressBar", "UISlider",
/// "UIScrollView", "UIGrid", "UICenterOnChild", "UIInput", "UISpriteAnimation", "UIAnimation"); their fields are
/// the public members of the same names, enumerations by their member names ("Sliced", "Radial360"), except
/// UISprite's `type`, which is "spriteType" in a file ("type" names the component).
void registerUIComponents(ComponentRegistry& registry);

/// The toolkit's resource types: `.ttf` fonts (UIFont), `.atlas.json` atlases (UIAtlas), and `.panel.json`
/// panels, which load as prefabs (the same object-tree format).
void registerUILoaders(Resources& store);

}  // namespace rv
