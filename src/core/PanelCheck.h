#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentReport.h"

namespace rv {
class ComponentRegistry;
class Resources;
}  // namespace rv

namespace rivora {

/// Checks the UI panels (`.panel.json`) against the art the content roots hold: the file is a JSON node tree
/// (names, component lists, children); every asset a component names ({"asset": path}) exists, atlases, textures and
/// fonts by their own types; every UISprite's "spriteName" is in its atlas (the engine's "UI/atlases/Shapes" when it
/// names none), and so are a UIButton's pressed and disabled sprites; a UISpriteAnimation's "namePrefix" starts at
/// least one sprite of its object's atlas; node references and UIAnimation track paths lead to nodes of the panel;
/// nested prefabs exist. With a registry, component types must be registered in it and the panel must build as the
/// game builds it (made in a scratch engine and dropped unawoken), which catches unknown fields and bad values.
class PanelCheck {
 public:
  PanelCheck() = delete;

  /// Every panel under `cookedRoot` and `contentRoot`: one report per file, sorted by path; a problem names the
  /// widget by its path of node names from the panel's root.
  static std::vector<ContentReport> checkPanels(const std::filesystem::path& cookedRoot,
                                                const std::filesystem::path& contentRoot,
                                                const rv::ComponentRegistry* registry = nullptr);
  /// One panel file; `store` resolves what it names.
  static ContentReport checkPanel(const std::filesystem::path& file, rv::Resources& store,
                                  const rv::ComponentRegistry* registry = nullptr);
  /// The closing line of a panel check: "panels: 5 ok", or how many of them have problems.
  static std::string panelsVerdict(const std::vector<ContentReport>& panelReports);
};

}  // namespace rivora
