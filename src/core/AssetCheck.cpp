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
  return reports;
}

std::string AssetCheck::assetsVerdict(const std::vector<ContentReport>& assetReports) {
  const auto bad =
      std::count_if(assetReports.begin(), assetReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "assets: " + std::to_string(assetReports.size()) + " ok";
  return "assets: " + std::to_string(bad) + " of " + std::to_string(assetReports.size()) + " with problems";
}

}  // namespace rivora
