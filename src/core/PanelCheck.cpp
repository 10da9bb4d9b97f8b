#include "core/PanelCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <utility>

#include "core/AssetBuild.h"
#include "core/AssetCheck.h"
#include "core/ContentCheck.h"
#include "platform/app/EngineModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

namespace rivora {

namespace {

using PanelJson = nlohmann::json;

/// What one panel check carries down the node tree.
struct PanelWalk {
  rv::Resources& store;
  const rv::ComponentRegistry* registry;
  const PanelJson& root;
  ContentReport& report;
  int widgets = 0;
  int sprites = 0;

  void add(const std::string& widget, const std::string& what) { report.add(0, widget + ": " + what); }
};

/// A string member of a JSON object, or `fallback` when the value is absent or not a string (a wrong type is
/// reported by the component's reader when the panel is built).
std::string text(const PanelJson& o, const char* key, const std::string& fallback = std::string()) {
  if (!o.is_object()) return fallback;
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

/// The node at a path of child names ("a/b") below `from`; "" and "." are `from` itself. Null when a name is not
/// among the children.
const PanelJson* childAt(const PanelJson& from, std::string_view path) {
  const PanelJson* at = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const PanelJson* next = nullptr;
    if (auto c = at->find("children"); c != at->end() && c->is_array())
      for (const PanelJson& child : *c)
        if (text(child, "name") == part) {
          next = &child;
          break;
        }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}


void checkValue(PanelWalk& walk, const std::string& widget, const std::string& type, const std::string& key,
                const PanelJson& v) {
  if (auto a = v.find("asset"); a != v.end() && a->is_string()) {
    const std::string path = a->get<std::string>();
    if (path == "null") return;
    bool found = false;
    const char* kind = "asset";
    if (key == "atlas") {
      kind = "atlas";
      found = walk.store.exists(typeid(rv::UIAtlas), path);
    } else if (key == "texture") {
      kind = "texture";
      found = walk.store.exists(typeid(rv::Texture), path);
    } else if (key == "font") {
      kind = "font";
      found = walk.store.exists(typeid(rv::UIFont), path);
    } else {
      found = AssetCheck::anyAssetExists(walk.store, path);
    }
    if (!found) walk.add(widget, type + " /" + key + ": the " + kind + " \"" + path + "\" does not exist");
  }
  if (auto n = v.find("node"); n != v.end() && n->is_string()) {
    if (!childAt(walk.root, n->get<std::string>()))
      walk.add(widget, type + " /" + key + ": no node \"" + n->get<std::string>() + "\" in the panel");
  }
}

/// Checks every {"asset": ...} and {"node": ...} value in a component's field, arrays of them included. The arrays
/// are walked with a list of their own instead of the call stack: a field nested a hundred thousand arrays deep is
/// read like any other.
void checkValues(PanelWalk& walk, const std::string& widget, const std::string& type, const std::string& key,
                 const PanelJson& field) {
  std::vector<const PanelJson*> pending{&field};
  while (!pending.empty()) {
    const PanelJson& v = *pending.back();
    pending.pop_back();
    if (v.is_array()) {
      for (auto e = v.rbegin(); e != v.rend(); ++e) pending.push_back(&*e);  // in file order
    } else if (v.is_object()) {
      checkValue(walk, widget, type, key, v);
    }
  }
}

/// The atlas a UISprite draws from: the one it names, else the engine's shapes. Null (with the problem reported)
/// when it does not load.
std::shared_ptr<rv::UIAtlas> spriteAtlas(PanelWalk& walk, const std::string& widget, const PanelJson& sprite,
                                         std::string& atlasName) {
  atlasName = "UI/atlases/Shapes";
  // JSON null leaves the field empty, and an empty atlas wakes up as the shapes.
  if (auto a = sprite.find("atlas"); a != sprite.end() && !a->is_null()) {
    if (!a->is_object() || !a->contains("asset") || !(*a)["asset"].is_string()) {
      walk.add(widget, "UISprite /atlas: expected {\"asset\": path}");
      return nullptr;
    }
    atlasName = (*a)["asset"].get<std::string>();
  }
  if (!walk.store.exists(typeid(rv::UIAtlas), atlasName)) return nullptr;  // reported with the asset values
  std::shared_ptr<rv::UIAtlas> atlas = walk.store.load<rv::UIAtlas>(atlasName);
  if (!atlas) walk.add(widget, "UISprite /atlas: \"" + atlasName + "\" does not load");
  return atlas;
}

void checkNode(PanelWalk& walk, const PanelJson& node, const std::string& parent, int depth) {
  if (!node.is_object()) {
    walk.add(parent.empty() ? "/" : parent, "a child that is not a node object");
    return;
  }
  const auto name = node.find("name");
  const std::string own = name != node.end() && name->is_string() ? name->get<std::string>() : "?";
  const std::string widget = parent.empty() ? own : parent + "/" + own;
  if (name == node.end() || !name->is_string()) walk.add(widget, "the node has no \"name\"");
  if (depth > 64) {
    walk.add(widget, "nodes nested more than 64 deep");
    return;
  }
  if (auto nested = node.find("prefab"); nested != node.end()) {
    if (!nested->is_string() || !walk.store.exists(typeid(rv::Prefab), nested->get<std::string>()))
      walk.add(widget, "the nested prefab " + nested->dump() + " does not exist");
  }
  ++walk.widgets;

  // The node's sprite first: its button and animation name sprites of the same atlas.
  std::shared_ptr<rv::UIAtlas> atlas;
  std::string atlasName;
  const auto components = node.find("components");
  if (components != node.end() && !components->is_array()) walk.add(widget, "\"components\" is not an array");
  const bool listed = components != node.end() && components->is_array();
  if (listed)
    for (const PanelJson& c : *components)
      if (text(c, "type") == "UISprite") {
        ++walk.sprites;
        atlas = spriteAtlas(walk, widget, c, atlasName);
        const std::string sprite = text(c, "spriteName", "white");
        if (atlas && !atlas->sprite(sprite))
          walk.add(widget, "UISprite: the atlas \"" + atlasName + "\" has no sprite \"" + sprite + "\"");
      }
  for (std::size_t i = 0; listed && i < components->size(); ++i) {
    const PanelJson& c = (*components)[i];
    const std::string type = text(c, "type");
    if (type.empty()) {
      const bool typed = c.is_object() && c.contains("type");
      walk.add(widget, "component " + std::to_string(i) + (typed ? " has a \"type\" that is not a name" : " has no \"type\""));
      continue;
    }
    if (walk.registry && !walk.registry->find(type)) walk.add(widget, "unknown component type \"" + type + "\"");
    for (auto it = c.begin(); it != c.end(); ++it) checkValues(walk, widget, type, it.key(), it.value());
    // A button that tints another widget swaps that widget's sprite, which this node's atlas need not hold.
    if (type == "UIButton" && atlas && !(c.contains("tweenTarget") && !c["tweenTarget"].is_null())) {
      for (const char* key : {"pressedSprite", "disabledSprite"}) {
        const std::string s = text(c, key);
        if (!s.empty() && !atlas->sprite(s))
          walk.add(widget, "UIButton /" + std::string(key) + ": the atlas \"" + atlasName + "\" has no sprite \"" + s + "\"");
      }
    }
    if (type == "UISpriteAnimation") {
      const std::string prefix = text(c, "namePrefix");
      if (!atlas) {
        walk.add(widget, "UISpriteAnimation: no UISprite with an atlas on the same node");
      } else {
        const auto& all = atlas->sprites();
        const auto first = all.lower_bound(prefix);
        if (first == all.end() || first->first.compare(0, prefix.size(), prefix) != 0)
          walk.add(widget, "UISpriteAnimation: no sprite of \"" + atlasName + "\" starts with \"" + prefix + "\"");
      }
    }
    if (type == "UIAnimation" && c.contains("clips") && c["clips"].is_array()) {
      for (const PanelJson& clip : c["clips"]) {
        if (!clip.is_object() || !clip.contains("tracks") || !clip["tracks"].is_array()) continue;
        for (const PanelJson& t : clip["tracks"]) {
          if (!t.is_object() || !t.contains("path") || !t["path"].is_string()) continue;
          const std::string path = t["path"].get<std::string>();
          if (!childAt(node, path))
            walk.add(widget, "UIAnimation clip \"" + text(clip, "name") + "\": no node \"" + path +
                                 "\" below this one");
        }
      }
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      walk.add(widget, "\"children\" is not an array");
      return;
    }
    for (const PanelJson& child : *children) checkNode(walk, child, widget, depth + 1);
  }
}

}  // namespace

ContentReport PanelCheck::checkPanel(const std::filesystem::path& file, rv::Resources& store,
                                     const rv::ComponentRegistry* registry) {
  ContentReport report{file.string(), "not read", {}};
  std::string bytes;
  if (const std::string problem = ContentCheck::readProblem(file, bytes); !problem.empty()) {
    report.add(0, problem);
    return report;
  }
  PanelJson root;
  bool parsed = false;
  std::vector<std::string> errors;
  try {
    errors = ContentCheck::loggedErrors([&] { parsed = rv::JsonFile::parse(bytes, file.string(), root); });
  } catch (const std::exception& e) {
    errors.push_back(e.what());
  }
  if (!parsed) {
    report.add(0, "not JSON: " + (errors.empty() ? std::string("unreadable") : errors.front()));
    return report;
  }
  if (!root.is_object()) {
    report.add(0, "not a node object");
    return report;
  }
  PanelWalk walk{store, registry, root, report};
  checkNode(walk, root, "", 0);
  if (registry) {
    // Built as the game builds it: what only the component readers know (unknown fields, bad values).
    const std::vector<std::string> errors = AssetBuild::prefabErrors(bytes, file, store, *registry);
    std::string joined;
    for (const std::string& e : errors) joined += (joined.empty() ? "" : "; ") + e;
    if (!joined.empty()) report.add(0, "does not load in the game: " + joined);
  }
  report.summary = std::to_string(walk.widgets) + " widgets, " + std::to_string(walk.sprites) + " sprites";
  return report;
}

std::vector<ContentReport> PanelCheck::checkPanels(const std::filesystem::path& cookedRoot,
                                                     const std::filesystem::path& contentRoot,
                                                     const rv::ComponentRegistry* registry) {
  rv::Resources store(cookedRoot, contentRoot);
  rv::ComponentRegistry scratch;
  rv::registerEngine(store, scratch);
  std::vector<std::filesystem::path> files;
  std::vector<ContentReport> skipped;
  for (const std::filesystem::path& root : {cookedRoot, contentRoot}) {
    const ContentCheck::Listing listing = ContentCheck::listFiles(root, ".panel.json", true);
    files.insert(files.end(), listing.files.begin(), listing.files.end());
    ContentCheck::reportSkipped(listing, skipped);
  }
  std::sort(files.begin(), files.end());
  std::vector<ContentReport> reports;
  for (const std::filesystem::path& f : files) reports.push_back(checkPanel(f, store, registry));
  reports.insert(reports.end(), skipped.begin(), skipped.end());
  return reports;
}

std::string PanelCheck::panelsVerdict(const std::vector<ContentReport>& panelReports) {
  const auto bad =
      std::count_if(panelReports.begin(), panelReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "panels: " + std::to_string(panelReports.size()) + " ok";
  return "panels: " + std::to_string(bad) + " of " + std::to_string(panelReports.size()) + " with problems";
}

}  // namespace rivora
