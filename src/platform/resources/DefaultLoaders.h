#pragma once

namespace rv {

class ComponentRegistry;
class Resources;

/// The loaders of the engine's own asset types: `.txt` TextAsset, `.json` JsonAsset, `.prefab.json` Prefab,
/// `.scene.json` SceneAsset, `.glb` Mesh, `.png` Texture, `.mat.json` Material.
void registerDefaultLoaders(Resources& store);

/// Registers the components of this folder: "MeshFilter" ({"mesh": {"asset": path}}) and "MeshRenderer"
/// ({"materials": [{"asset": path}, ...]}).
void registerResourceComponents(ComponentRegistry& registry);

}  // namespace rv
