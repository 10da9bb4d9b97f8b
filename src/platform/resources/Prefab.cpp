#include "platform/resources/Prefab.h"

#include <nlohmann/json.hpp>

#include "platform/resources/JsonFile.h"
#include "platform/resources/PrefabInstantiator.h"

namespace rv {

Prefab::Prefab(nlohmann::json root, std::string source, Resources& store)
    : json_(std::make_unique<nlohmann::json>(std::move(root))), source_(std::move(source)), store_(&store) {}

Prefab::~Prefab() = default;

GameObject* Prefab::instantiate(Engine& engine, const ComponentRegistry& registry, Transform* parent) const {
  return PrefabInstantiator(engine, registry, *store_).instantiate(*this, parent);
}

std::shared_ptr<Prefab> Prefab::parse(const std::string& bytes, const std::filesystem::path& file, Resources& store) {
  nlohmann::json doc;
  if (!JsonFile::parse(bytes, file.string(), doc)) return nullptr;
  if (!doc.is_object()) {
    JsonFile::error(file.string(), "", "expected an object node");
    return nullptr;
  }
  return std::make_shared<Prefab>(std::move(doc), file.string(), store);
}

}  // namespace rv
