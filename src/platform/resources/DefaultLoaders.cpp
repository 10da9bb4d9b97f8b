#include "platform/resources/DefaultLoaders.h"

#include "platform/anim/AnimationComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonAsset.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneAsset.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/Texture.h"

namespace rv {

void registerDefaultLoaders(Resources& store) {
  namespace fs = std::filesystem;
  store.registerLoader<TextAsset>(".txt", [](const std::string& bytes, const fs::path&, Resources&) {
    return std::make_shared<TextAsset>(bytes);
  });
  store.registerLoader<JsonAsset>(".json", [](const std::string& bytes, const fs::path& file, Resources&) {
    return JsonAsset::parse(bytes, file.string());
  });
  store.registerLoader<Prefab>(".prefab.json", [](const std::string& bytes, const fs::path& file, Resources& s) {
    return Prefab::parse(bytes, file, s);
  });
  store.registerLoader<SceneAsset>(".scene.json", [](const std::string& bytes, const fs::path& file, Resources&) {
    return SceneAsset::parse(bytes, file);
  });
  store.registerLoader<Mesh>(".glb", [](const std::string& bytes, const fs::path& file, Resources&) {
    return Mesh::loadGlb(bytes, file);
  });
  store.registerLoader<Texture>(".png", [](const std::string& bytes, const fs::path& file, Resources&) {
    return Texture::decode(bytes, file);
  });
  store.registerLoader<Material>(".mat.json", [](const std::string& bytes, const fs::path& file, Resources& s) {
    return Material::parse(bytes, file, s);
  });
  registerAnimationLoaders(store);  // skinned meshes, beside the plain ones from the same .glb files
}

void registerResourceComponents(ComponentRegistry& registry) {
  registry.registerType<MeshFilter>("MeshFilter", 0, [](MeshFilter& f, FieldReader& r) { r.readAsset("mesh", f.mesh); });
  registry.registerType<MeshRenderer>("MeshRenderer", 0,
                                      [](MeshRenderer& m, FieldReader& r) { r.readAssets("materials", m.materials); });
}

}  // namespace rv
