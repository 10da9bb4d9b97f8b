#include "core/AssetCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <utility>

#include "core/AssetBuild.h"
#include "core/ContentCheck.h"
#include "core/MotoData.h"
#include "platform/app/EngineModule.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonAsset.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneAsset.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

namespace rivora {

namespace {

using Json = nlohmann::json;

/// A loader's message as a problem of the report: "file: /pointer: what" loses the file when it is the report's
/// own (the report prints it). A message about another content file (the material of a prefab) is left to that
/// file's own report, so that one fault is one problem; the reference to it fails here in its own words.
void addMessages(ContentReport& report, const std::vector<std::string>& messages) {
  const std::string own = report.file + ": ";
  for (const std::string& m : messages) {
    if (m.rfind(own, 0) == 0) {
      report.add(0, m.substr(own.size()));
      continue;
    }
    const std::size_t colon = m.find(": ");
    std::error_code ec;
    if (colon != std::string::npos && colon > 0 && std::filesystem::is_regular_file(m.substr(0, colon), ec)) continue;
    report.add(0, m);
  }
}

/// Every {"asset": path} and {"prefab": path} of a document that names nothing the store holds, one problem each,
/// with its JSON Pointer. Walked with a list of its own, so that depth costs no stack.
void checkReferences(const Json& document, rv::Resources& store, ContentReport& report) {
  std::vector<std::pair<const Json*, std::string>> pending{{&document, ""}};
  while (!pending.empty()) {
    const auto [v, at] = pending.back();
    pending.pop_back();
    if (v->is_array()) {
      for (std::size_t i = v->size(); i-- > 0;) pending.emplace_back(&(*v)[i], rv::JsonFile::pointer(at, i));
      continue;
    }
    if (!v->is_object()) continue;
    if (auto a = v->find("asset"); a != v->end() && a->is_string() && v->size() == 1) {
      const std::string path = a->get<std::string>();
      if (path != "null" && !AssetCheck::anyAssetExists(store, path))
        report.add(0, rv::JsonFile::pointer(at, "asset") + ": asset \"" + path + "\" not found");
      continue;
    }
    if (auto p = v->find("prefab"); p != v->end() && p->is_string()) {
      const std::string path = p->get<std::string>();
      if (!store.exists(typeid(rv::Prefab), path))
        report.add(0, rv::JsonFile::pointer(at, "prefab") + ": prefab \"" + path + "\" not found");
    }
    std::vector<std::pair<const Json*, std::string>> members;
    for (auto it = v->begin(); it != v->end(); ++it) members.emplace_back(&it.value(), rv::JsonFile::pointer(at, it.key()));
    pending.insert(pending.end(), members.rbegin(), members.rend());
  }
}

/// The sounds a component loads only when it wakes, by a resource path in a field, so that building it proves
/// nothing about them: the bike's sound set (gear, crashes and its engine loops), a source's clip, and the tyre
/// sounds of each surface a bike rides ("hitGround": [{"brakeSound": path, "groundSound": path}]). A sound that is
/// missing plays as silence in the game, so only the check says so.
struct LazySounds {
  const char* component;
  std::vector<const char*> fields;
  const char* list = nullptr;  ///< a field holding an array of objects with these fields instead
};
const LazySounds kLazySounds[] = {
    {"SoundBikeControl", {"SwitchGearSound", "LowCrashSound", "CrashSound", "IdleSound", "LowSound", "HighSound"}},
    {"AudioSource", {"clip"}},
    {"BikeControl", {"brakeSound", "groundSound"}, "hitGround"},
};

/// A sound path as a field gives it: a path, or {"asset": path} when `assetForm` (without a build, the reference
/// walk already checks those); "" for anything else (the reader reports that).
std::string soundPath(const Json& v, bool assetForm) {
  if (v.is_string()) return v.get<std::string>();
  if (assetForm && v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string())
    return v["asset"].get<std::string>();
  return "";
}

/// Every lazily loaded sound of the components of a node tree (a prefab's root, or a scene's "objects") that names
/// no clip the store holds, one problem each at its JSON Pointer.
void checkSounds(const Json& document, rv::Resources& store, bool assetForm, ContentReport& report) {
  std::vector<std::pair<const Json*, std::string>> pending{{&document, ""}};
  const auto check = [&](const Json& holder, const std::string& at, const std::vector<const char*>& fields) {
    if (!holder.is_object()) return;
    for (const char* field : fields) {
      const auto v = holder.find(field);
      if (v == holder.end()) continue;
      const std::string path = soundPath(*v, assetForm);
      if (!path.empty() && path != "null" && !store.exists(typeid(rv::AudioClip), path))
        report.add(0, rv::JsonFile::pointer(at, field) + ": sound \"" + path + "\" not found");
    }
  };
  while (!pending.empty()) {
    const auto [v, at] = pending.back();
    pending.pop_back();
    if (v->is_array()) {
      for (std::size_t i = v->size(); i-- > 0;) pending.emplace_back(&(*v)[i], rv::JsonFile::pointer(at, i));
      continue;
    }
    if (!v->is_object()) continue;
    if (auto components = v->find("components"); components != v->end() && components->is_array()) {
      for (std::size_t i = 0; i < components->size(); ++i) {
        const Json& c = (*components)[i];
        const std::string cat = rv::JsonFile::pointer(rv::JsonFile::pointer(at, "components"), i);
        const auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) continue;
        for (const LazySounds& rule : kLazySounds) {
          if (*type != rule.component) continue;
          if (!rule.list) {
            check(c, cat, rule.fields);
          } else if (auto list = c.find(rule.list); list != c.end() && list->is_array()) {
            for (std::size_t k = 0; k < list->size(); ++k)
              check((*list)[k], rv::JsonFile::pointer(rv::JsonFile::pointer(cat, rule.list), k), rule.fields);
          }
        }
      }
    }
    if (auto children = v->find("children"); children != v->end())
      pending.emplace_back(&*children, rv::JsonFile::pointer(at, "children"));
    if (auto objects = v->find("objects"); objects != v->end())
      pending.emplace_back(&*objects, rv::JsonFile::pointer(at, "objects"));
  }
}

/// Loads `path` as `T` through the store with its loader's messages captured; null when the loader refused it.
template <typename T>
std::shared_ptr<T> loadReported(const std::string& path, rv::Resources& store, ContentReport& report) {
  std::shared_ptr<T> asset;
  std::vector<std::string> messages;
  try {
    messages = ContentCheck::loggedErrors([&] { asset = store.load<T>(path); });
  } catch (const std::exception& e) {
    messages.push_back(e.what());
  }
  addMessages(report, messages);
  if (!asset && report.ok()) report.add(0, "does not load");
  return asset;
}

/// The report of a resource, named by the file the store reads for it; null problems when there is none.
ContentReport reportFor(std::type_index type, const std::string& path, rv::Resources& store) {
  const std::filesystem::path file = store.locate(type, path);
  ContentReport report{file.empty() ? path : file.string(), "not read", {}};
  if (file.empty()) report.add(0, "no file for \"" + path + "\"");
  return report;
}

/// The resource paths (relative, without the extension) of the files with `extension` under either root, each once;
/// entries that are not regular files get a report of their own.
std::vector<std::string> resourcePaths(const std::filesystem::path& cookedRoot,
                                       const std::filesystem::path& contentRoot, std::string_view extension,
                                       std::vector<ContentReport>& skipped) {
  std::set<std::string> paths;
  for (const std::filesystem::path& root : {cookedRoot, contentRoot}) {
    const ContentCheck::Listing listing = ContentCheck::listFiles(root, extension, true);
    for (const std::filesystem::path& f : listing.files) {
      std::string rel = f.lexically_relative(root).generic_string();
      rel.resize(rel.size() - extension.size());
      paths.insert(std::move(rel));
    }
    ContentCheck::reportSkipped(listing, skipped);
  }
  return {paths.begin(), paths.end()};
}

}  // namespace

bool AssetCheck::anyAssetExists(rv::Resources& store, const std::string& path) {
  const std::type_index types[] = {typeid(rv::Texture),   typeid(rv::UIAtlas),   typeid(rv::UIFont),
                                   typeid(rv::Prefab),    typeid(rv::TextAsset), typeid(rv::JsonAsset),
                                   typeid(rv::Mesh),      typeid(rv::Material),  typeid(rv::AudioClip),
                                   typeid(rv::SceneAsset)};
  for (const std::type_index& t : types)
    if (store.hasLoader(t) && store.exists(t, path)) return true;
  return false;
}

ContentReport AssetCheck::checkScene(const std::string& path, rv::Resources& store,
                                     const rv::ComponentRegistry* registry) {
  ContentReport report = reportFor(typeid(rv::SceneAsset), path, store);
  if (!report.ok()) return report;
  const std::shared_ptr<rv::SceneAsset> scene = loadReported<rv::SceneAsset>(path, store, report);
  if (!scene) return report;
  if (registry) {
    addMessages(report, AssetBuild::sceneErrors(path, store, *registry));
  } else {
    checkReferences(scene->json(), store, report);
  }
  checkSounds(scene->json(), store, registry != nullptr, report);
  report.summary = std::to_string(scene->objects().size()) + " objects";
  return report;
}

ContentReport AssetCheck::checkMaterial(const std::string& path, rv::Resources& store) {
  ContentReport report = reportFor(typeid(rv::Material), path, store);
  if (!report.ok()) return report;
  const std::shared_ptr<rv::Material> material = loadReported<rv::Material>(path, store, report);
  if (material) report.summary = "shader " + material->shader();
  return report;
}

ContentReport AssetCheck::checkPrefab(const std::string& path, rv::Resources& store,
                                      const rv::ComponentRegistry* registry) {
  ContentReport report = reportFor(typeid(rv::Prefab), path, store);
  if (!report.ok()) return report;
  const std::shared_ptr<rv::Prefab> prefab = loadReported<rv::Prefab>(path, store, report);
  if (!prefab) return report;
  if (registry) {
    std::string bytes;
    if (const std::string problem = ContentCheck::readProblem(report.file, bytes); !problem.empty()) {
      report.add(0, problem);
    } else {
      addMessages(report, AssetBuild::prefabErrors(bytes, report.file, store, *registry));
    }
  } else {
    checkReferences(prefab->json(), store, report);
  }
  checkSounds(prefab->json(), store, registry != nullptr, report);
  report.summary = "prefab";
  return report;
}

ContentReport AssetCheck::checkAudioClip(const std::string& path, rv::Resources& store) {
  ContentReport report = reportFor(typeid(rv::AudioClip), path, store);
  if (!report.ok()) return report;
  const std::shared_ptr<rv::AudioClip> clip = loadReported<rv::AudioClip>(path, store, report);
  if (clip) report.summary = "sound";
  return report;
}

ContentReport AssetCheck::checkNamedByTheRace(rv::Resources& store) {
  ContentReport report{"race assembly", "", {}};
  // The scene assembly loads every bike by its name, for the player and for the riders, and a race comes up
  // through the loading scene.
  for (const MotoInfo& bike : MotoData::allMoto)
    for (const char* folder : {"moto/", "moto_ai/"})
      if (const std::string path = folder + bike.name; !store.exists(typeid(rv::Prefab), path))
        report.add(0, path + ".prefab.json is missing");
  for (const char* scene : {"scenes/Loading", "scenes/Racing"})
    if (!store.exists(typeid(rv::SceneAsset), scene)) report.add(0, std::string(scene) + ".scene.json is missing");
  report.summary = std::to_string(MotoData::allMoto.size()) + " bikes and their riders' copies, 2 scenes";
  return report;
}

std::vector<ContentReport> AssetCheck::checkAssets(const std::filesystem::path& cookedRoot,
                                                   const std::filesystem::path& contentRoot,
                                                   const rv::ComponentRegistry* registry) {
  rv::Resources store(cookedRoot, contentRoot);
  rv::ComponentRegistry scratch;
  rv::registerEngine(store, scratch);
  std::vector<ContentReport> reports, skipped;
  const auto each = [&](std::string_view extension, const auto& check) {
    for (const std::string& path : resourcePaths(cookedRoot, contentRoot, extension, skipped)) {
      reports.push_back(check(path));
      store.unloadUnusedAssets();  // one file's meshes and textures at a time
    }
  };
  each(".scene.json", [&](const std::string& p) { return checkScene(p, store, registry); });
  each(".mat.json", [&](const std::string& p) { return checkMaterial(p, store); });
  each(".prefab.json", [&](const std::string& p) { return checkPrefab(p, store, registry); });
  each(".wav", [&](const std::string& p) { return checkAudioClip(p, store); });
  reports.insert(reports.end(), skipped.begin(), skipped.end());
  reports.push_back(checkNamedByTheRace(store));
  return reports;
}

std::string AssetCheck::assetsVerdict(const std::vector<ContentReport>& assetReports) {
  const auto bad =
      std::count_if(assetReports.begin(), assetReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "assets: " + std::to_string(assetReports.size()) + " ok";
  return "assets: " + std::to_string(bad) + " of " + std::to_string(assetReports.size()) + " with problems";
}

}  // namespace rivora
