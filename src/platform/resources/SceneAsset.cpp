#include "platform/resources/SceneAsset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/JsonFile.h"
#include "platform/resources/Material.h"
#include "platform/resources/Prefab.h"

namespace rv {
namespace {

void addUse(std::vector<SceneAsset::AssetUse>& uses, std::string path, std::type_index type) {
  if (path.empty() || path == "null") return;
  for (const auto& u : uses)
    if (u.path == path && u.type == type) return;
  uses.push_back({std::move(path), type});
}

// Walks the object nodes for the values that name assets: {"asset": path} anywhere in a component, and nested
// prefabs. Malformed nodes are skipped here; building reports them. The recursion is as deep as the document, which
// JsonFile::parse holds to JsonLimits::maxDepth.
void collectUses(const nlohmann::json& v, std::vector<SceneAsset::AssetUse>& uses) {
  if (v.is_object()) {
    if (auto a = v.find("asset"); a != v.end() && a->is_string() && v.size() == 1) {
      addUse(uses, a->get<std::string>(), typeid(void));
      return;
    }
    if (auto p = v.find("prefab"); p != v.end() && p->is_string()) addUse(uses, p->get<std::string>(), typeid(Prefab));
    for (const auto& [key, value] : v.items()) collectUses(value, uses);
  } else if (v.is_array()) {
    for (const auto& e : v) collectUses(e, uses);
  }
}

}  // namespace

SceneAsset::SceneAsset(nlohmann::json document, std::string source)
    : json_(std::make_unique<nlohmann::json>(std::move(document))), source_(std::move(source)) {}

SceneAsset::~SceneAsset() = default;

const nlohmann::json& SceneAsset::objects() const {
  static const nlohmann::json none = nlohmann::json::array();
  auto it = json_->find("objects");
  return it == json_->end() ? none : *it;
}

std::shared_ptr<SceneAsset> SceneAsset::parse(const std::string& bytes, const std::filesystem::path& path) {
  const std::string file = path.string();
  nlohmann::json doc;
  if (!JsonFile::parse(bytes, file, doc)) return nullptr;
  auto fail = [&file](const std::string& at, std::string_view message) {
    JsonFile::error(file, at, message);
    return std::shared_ptr<SceneAsset>();
  };
  if (!doc.is_object()) return fail("", "expected {\"renderSettings\": ..., \"objects\": [...]}");
  auto scene = std::make_shared<SceneAsset>(nlohmann::json::object(), file);
  for (const auto& [key, value] : doc.items()) {
    const std::string at = JsonFile::pointer("", key);
    if (key == "objects") {
      if (!value.is_array()) return fail(at, "expected an array of object nodes");
    } else if (key == "renderSettings") {
      if (!value.is_object())
        return fail(at, "expected {\"ambientColor\", \"skyMaterial\", \"fog\", \"fogColor\", \"fogStart\", \"fogEnd\"}");
      for (const auto& [name, v] : value.items()) {
        const std::string vat = JsonFile::pointer(at, name);
        if (name == "ambientColor" || name == "fogColor") {
          const bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                          std::all_of(v.begin(), v.end(), [](const nlohmann::json& c) { return c.is_number(); });
          if (!ok) return fail(vat, "expected a colour [r, g, b] or [r, g, b, a]");
          const Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                        v.size() == 4 ? v[3].get<float>() : 1.f};
          if (name == "fogColor") {
            scene->fogColor_ = c;
          } else {
            scene->hasAmbient_ = true;
            scene->ambient_ = c;
          }
        } else if (name == "fog") {
          if (!v.is_boolean()) return fail(vat, "expected true or false");
          scene->fog_ = v.get<bool>();
        } else if (name == "fogStart" || name == "fogEnd") {
          if (!v.is_number() || !std::isfinite(v.get<float>()) || v.get<float>() < 0.f)
            return fail(vat, "expected a distance in metres ≥ 0");
          (name == "fogStart" ? scene->fogStart_ : scene->fogEnd_) = v.get<float>();
        } else if (name == "skyMaterial") {
          if (!v.is_null() && !v.is_string()) return fail(vat, "expected a material path or null");
          scene->sky_ = v.is_null() ? "" : v.get<std::string>();
        } else {
          return fail(vat, "unknown render setting");
        }
      }
    } else {
      return fail(at, "unknown key of a scene");
    }
  }
  if (scene->fogStart_ && scene->fogEnd_ && *scene->fogEnd_ < *scene->fogStart_)
    return fail("/renderSettings/fogEnd", "must not be nearer than fogStart");
  addUse(scene->uses_, scene->sky_, typeid(Material));
  collectUses(doc.value("objects", nlohmann::json::array()), scene->uses_);
  *scene->json_ = std::move(doc);
  return scene;
}

}  // namespace rv
