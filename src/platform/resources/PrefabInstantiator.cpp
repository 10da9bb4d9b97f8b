#include "platform/resources/PrefabInstantiator.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace rv {
namespace {

using nlohmann::json;

// The tree a node path is relative to: a prefab's root, or a scene's top-level objects.
struct Scope {
  GameObject* root = nullptr;
  std::vector<GameObject*> roots;
  bool scene = false;
};

// Nested prefabs deeper than this are taken for a loop that the file check missed (the same file reached by two
// spellings of its path).
constexpr std::size_t MAX_PREFAB_DEPTH = 16;

bool isNumbers3(const json& v) {
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

Vector3 vector3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

class Build {
 public:
  Build(Engine& engine, const ComponentRegistry& registry, Resources& store)
      : engine_(engine), registry_(registry), store_(store) {}

  bool failed() const { return failed_; }
  /// Marks a prefab file as being expanded, so that a prefab nesting itself is caught at once.
  void enter(const std::string& source) { expanding_.push_back(source); }

  void error(const std::string& file, const std::string& pointer, std::string_view message) {
    if (!failed_) JsonFile::error(file, pointer, message);
    failed_ = true;
  }

  std::size_t newScope(bool scene) {
    scopes_.emplace_back();
    scopes_.back().scene = scene;
    return scopes_.size() - 1;
  }
  Scope& scope(std::size_t i) { return scopes_[i]; }

  // Makes the node and everything under it. Returns the object made, even when a later part of it failed (the
  // caller destroys it), or null when nothing was made.
  GameObject* node(const json& n, const std::string& file, const std::string& at, Transform* parent,
                   std::size_t scope) {
    if (failed_) return nullptr;
    if (!n.is_object()) {
      error(file, at, "expected an object node");
      return nullptr;
    }
    if (n.contains("prefab")) return nestedPrefab(n, file, at, parent);
    for (const auto& [key, value] : n.items()) {
      static constexpr std::string_view known[] = {"name", "tag", "layer", "active", "transform", "components",
                                                   "children"};
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        error(file, JsonFile::pointer(at, key), "unknown key of an object node");
        return nullptr;
      }
    }
    auto name = n.find("name");
    if (name == n.end()) {
      error(file, at, "an object node needs a \"name\"");
      return nullptr;
    }
    if (!name->is_string()) {
      error(file, JsonFile::pointer(at, "name"), "expected a string");
      return nullptr;
    }
    GameObject& o = engine_.createObject(name->get<std::string>(), parent);
    if (!applyObjectKeys(o, n, file, at)) return &o;

    if (auto components = n.find("components"); components != n.end()) {
      const std::string cat = JsonFile::pointer(at, "components");
      if (!components->is_array()) {
        error(file, cat, "expected an array of components");
        return &o;
      }
      for (std::size_t i = 0; i < components->size() && !failed_; ++i)
        component(o, (*components)[i], file, JsonFile::pointer(cat, i), scope);
    }
    if (auto children = n.find("children"); children != n.end() && !failed_) {
      const std::string cat = JsonFile::pointer(at, "children");
      if (!children->is_array()) {
        error(file, cat, "expected an array of nodes");
        return &o;
      }
      for (std::size_t i = 0; i < children->size() && !failed_; ++i)
        node((*children)[i], file, JsonFile::pointer(cat, i), &o.transform(), scope);
    }
    return &o;
  }

  // Sets every reference taken while building; reports the first that does not resolve.
  void resolveReferences() {
    for (PendingReference& ref : references_) {
      if (failed_) return;
      GameObject* target = find(scopes_[ref.scope], ref.nodePath);
      if (!target) {
        error(ref.file, ref.pointer, "no node \"" + ref.nodePath + "\" to refer to");
        return;
      }
      if (!ref.wantsComponent) {
        ref.assign(*target, nullptr);
        continue;
      }
      bool done = false;
      bool named = false;  // a component with the asked name exists (but may not fit the field)
      for (const auto& c : target->components()) {
        if (!ref.componentType.empty()) {
          const std::string_view name = registry_.nameOf(*c);
          if (name != ref.componentType && c->typeName() != ref.componentType) continue;
          named = true;
        }
        if (ref.assign(*target, c.get())) {
          done = true;
          break;
        }
      }
      if (done) continue;
      std::string fieldType(registry_.nameOf(ref.fieldType));
      if (fieldType.empty()) fieldType = "the field's type";
      if (!ref.componentType.empty() && named)
        error(ref.file, ref.pointer, "component \"" + ref.componentType + "\" of node \"" + ref.nodePath +
                                         "\" is not a " + fieldType);
      else if (!ref.componentType.empty())
        error(ref.file, ref.pointer, "node \"" + ref.nodePath + "\" has no component \"" + ref.componentType + "\"");
      else
        error(ref.file, ref.pointer, "node \"" + ref.nodePath + "\" has no component of " + fieldType);
      return;
    }
  }

 private:
  // Keys an object node and a nested prefab node share: tag, layer, active, transform.
  bool applyObjectKeys(GameObject& o, const json& n, const std::string& file, const std::string& at) {
    if (auto tag = n.find("tag"); tag != n.end()) {
      if (!tag->is_string()) {
        error(file, JsonFile::pointer(at, "tag"), "expected a string");
        return false;
      }
      o.setTag(tag->get<std::string>());
    }
    if (auto layer = n.find("layer"); layer != n.end()) {
      int l = -1;
      if (layer->is_string()) {
        l = Layers::fromName(layer->get<std::string>());
        if (l < 0) {
          error(file, JsonFile::pointer(at, "layer"), "no layer is named \"" + layer->get<std::string>() + "\"");
          return false;
        }
      } else if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 &&
                 layer->get<std::int64_t>() < Layers::COUNT) {
        l = layer->get<int>();
      } else {
        error(file, JsonFile::pointer(at, "layer"), "expected a layer name or a number 0..31");
        return false;
      }
      o.setLayer(l);
    }
    if (auto t = n.find("transform"); t != n.end()) {
      const std::string tat = JsonFile::pointer(at, "transform");
      if (!t->is_object()) {
        error(file, tat, "expected {\"position\", \"rotation\", \"scale\"}");
        return false;
      }
      for (const auto& [key, value] : t->items()) {
        const std::string kat = JsonFile::pointer(tat, key);
        if (key != "position" && key != "rotation" && key != "scale") {
          error(file, kat, "unknown key of a transform");
          return false;
        }
        if (!isNumbers3(value)) {
          error(file, kat, key == "rotation" ? "expected Euler angles in degrees [pitch, yaw, roll]"
                                             : "expected [x, y, z]");
          return false;
        }
        if (key == "position")
          o.transform().setLocalPosition(vector3(value));
        else if (key == "rotation")
          o.transform().setLocalEulerAngles(vector3(value));
        else
          o.transform().setLocalScale(vector3(value));
      }
    }
    if (auto active = n.find("active"); active != n.end()) {
      if (!active->is_boolean()) {
        error(file, JsonFile::pointer(at, "active"), "expected true or false");
        return false;
      }
      o.setActive(active->get<bool>());
    }
    return true;
  }

  void component(GameObject& o, const json& c, const std::string& file, const std::string& at, std::size_t scope) {
    if (!c.is_object()) {
      error(file, at, "expected a component {\"type\": name, ...fields}");
      return;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      error(file, type == c.end() ? at : JsonFile::pointer(at, "type"), "a component needs a \"type\" name");
      return;
    }
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::Entry* entry = registry_.find(typeName);
    if (!entry) {
      error(file, JsonFile::pointer(at, "type"), "unknown component type \"" + typeName + "\"");
      return;
    }
    // The priority must be known when the component joins the engine's call order.
    engine_.setExecutionOrder(entry->type, entry->priority);
    Component* made = o.addComponent(entry->create());
    if (auto enabled = c.find("enabled"); enabled != c.end()) {
      if (!enabled->is_boolean()) {
        error(file, JsonFile::pointer(at, "enabled"), "expected true or false");
        return;
      }
      made->setEnabled(enabled->get<bool>());
    }
    FieldReader reader(c, file, at, *made, FieldReader::Context{&store_, &references_, &failed_, scope});
    if (entry->configure) entry->configure(*made, reader);
    if (failed_) return;
    std::vector<std::string> unknown = reader.unreadKeys({"type", "enabled"});
    if (!unknown.empty()) error(file, JsonFile::pointer(at, unknown.front()), "unknown field of " + typeName);
  }

  GameObject* nestedPrefab(const json& n, const std::string& file, const std::string& at, Transform* parent) {
    for (const auto& [key, value] : n.items()) {
      static constexpr std::string_view known[] = {"prefab", "name", "tag", "layer", "active", "transform"};
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        error(file, JsonFile::pointer(at, key), "unknown key of a nested prefab node");
        return nullptr;
      }
    }
    const json& path = n["prefab"];
    const std::string pat = JsonFile::pointer(at, "prefab");
    if (!path.is_string()) {
      error(file, pat, "expected a prefab path");
      return nullptr;
    }
    if (auto name = n.find("name"); name != n.end() && !name->is_string()) {
      error(file, JsonFile::pointer(at, "name"), "expected a string");
      return nullptr;
    }
    std::shared_ptr<Prefab> prefab = store_.load<Prefab>(path.get<std::string>());
    if (!prefab) {
      error(file, pat, "prefab \"" + path.get<std::string>() + "\" not found or not readable");
      return nullptr;
    }
    if (std::find(expanding_.begin(), expanding_.end(), prefab->source()) != expanding_.end() ||
        expanding_.size() >= MAX_PREFAB_DEPTH) {
      error(file, pat, "prefab \"" + path.get<std::string>() + "\" contains itself");
      return nullptr;
    }
    held_.push_back(prefab);  // its JSON must live until the references are resolved
    expanding_.push_back(prefab->source());
    const std::size_t inner = newScope(false);
    GameObject* root = node(prefab->json(), prefab->source(), "", parent, inner);
    expanding_.pop_back();
    if (!root) return nullptr;
    scopes_[inner].root = root;
    if (failed_) return root;
    if (auto name = n.find("name"); name != n.end()) root->setName(name->get<std::string>());
    applyObjectKeys(*root, n, file, at);
    return root;
  }

  static GameObject* find(const Scope& s, std::string_view path) {
    if (path.starts_with("./")) path.remove_prefix(2);
    if (!s.scene) {
      if (!s.root) return nullptr;
      if (path.empty() || path == ".") return s.root;
      Transform* t = s.root->transform().find(path);
      return t ? &t->gameObject() : nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : s.roots) {
      if (r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  Engine& engine_;
  const ComponentRegistry& registry_;
  Resources& store_;
  bool failed_ = false;
  std::deque<Scope> scopes_;
  std::vector<PendingReference> references_;
  std::vector<std::string> expanding_;
  std::vector<std::shared_ptr<Prefab>> held_;
};

// Destroys what a failed build made: detached first, so that no live parent shows the half-built children until
// the end of the frame.
void discard(Engine& engine, const std::vector<GameObject*>& made) {
  for (GameObject* o : made) {
    o->transform().setParent(nullptr, false);
    engine.destroy(o);
  }
}

}  // namespace

PrefabInstantiator::PrefabInstantiator(Engine& engine, const ComponentRegistry& registry, Resources& store)
    : engine_(engine), registry_(registry), store_(store) {}

GameObject* PrefabInstantiator::instantiate(const Prefab& prefab, Transform* parent) {
  engine_.beginConstruction();
  Build build(engine_, registry_, store_);
  build.enter(prefab.source());
  const std::size_t scope = build.newScope(false);
  GameObject* root = build.node(prefab.json(), prefab.source(), "", parent, scope);
  build.scope(scope).root = root;
  if (root && !build.failed()) build.resolveReferences();
  const bool ok = root && !build.failed();
  if (!ok && root) discard(engine_, {root});
  engine_.endConstruction();
  return ok ? root : nullptr;
}

bool PrefabInstantiator::instantiateRoots(const nlohmann::json& nodes, const std::string& file,
                                          const std::string& pointer, std::vector<GameObject*>* roots) {
  if (!nodes.is_array()) {
    JsonFile::error(file, pointer, "expected an array of object nodes");
    return false;
  }
  engine_.beginConstruction();
  Build build(engine_, registry_, store_);
  const std::size_t scope = build.newScope(true);
  for (std::size_t i = 0; i < nodes.size() && !build.failed(); ++i)
    if (GameObject* o = build.node(nodes[i], file, JsonFile::pointer(pointer, i), nullptr, scope))
      build.scope(scope).roots.push_back(o);
  if (!build.failed()) build.resolveReferences();
  const bool ok = !build.failed();
  if (!ok) discard(engine_, build.scope(scope).roots);
  if (ok && roots) *roots = build.scope(scope).roots;
  engine_.endConstruction();
  return ok;
}

}  // namespace rv
