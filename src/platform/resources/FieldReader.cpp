#include "platform/resources/FieldReader.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Resources.h"

namespace rv {
namespace {

bool numbers(const nlohmann::json& v, std::size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

float num(const nlohmann::json& v) { return static_cast<float>(v.get<double>()); }

bool toInt(const nlohmann::json& v, int& out) {
  double d;
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return false;
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (!v.is_number_float()) return false;
  d = v.get<double>();
  // 200.0 is an integer written as a float; 2.5 is not.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& object, std::string file, std::string pointer, Component& owner,
                         Context context)
    : object_(object), file_(std::move(file)), pointer_(std::move(pointer)), owner_(&owner), context_(context) {
  if (!context_.failed) context_.failed = &localFailed_;
}

std::string FieldReader::pointerOf(std::string_view key) const { return JsonFile::pointer(pointer_, key); }

const nlohmann::json* FieldReader::take(std::string_view key) {
  read_.insert(std::string(key));
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(std::string(key));
  return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json* FieldReader::raw(std::string_view key) { return take(key); }

bool FieldReader::has(std::string_view key) const { return object_.is_object() && object_.contains(std::string(key)); }

void FieldReader::fail(std::string_view key, std::string_view message) {
  if (!*context_.failed) JsonFile::error(file_, pointerOf(key), message);
  *context_.failed = true;
}

bool FieldReader::wrong(std::string_view key, std::string_view expected) {
  fail(key, std::string("expected ") + std::string(expected));
  return false;
}

std::vector<std::string> FieldReader::unreadKeys(std::initializer_list<std::string_view> ignored) const {
  std::vector<std::string> out;
  if (!object_.is_object()) return out;
  for (const auto& [key, value] : object_.items()) {
    bool skip = read_.count(key) != 0;
    for (std::string_view i : ignored) skip = skip || key == i;
    if (!skip) out.push_back(key);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Plain values

bool FieldReader::read(std::string_view key, bool& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_boolean()) return wrong(key, "true or false");
  out = v->get<bool>();
  return true;
}

bool FieldReader::read(std::string_view key, int& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  int i;
  if (!toInt(*v, i)) return wrong(key, "an integer");
  out = i;
  return true;
}

bool FieldReader::read(std::string_view key, float& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_number()) return wrong(key, "a number");
  out = num(*v);
  return true;
}

bool FieldReader::read(std::string_view key, double& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_number()) return wrong(key, "a number");
  out = v->get<double>();
  return true;
}

bool FieldReader::read(std::string_view key, std::string& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_string()) return wrong(key, "a string");
  out = v->get<std::string>();
  return true;
}

bool FieldReader::read(std::string_view key, Vector2& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 2)) return wrong(key, "[x, y]");
  out = {num((*v)[0]), num((*v)[1])};
  return true;
}

bool FieldReader::read(std::string_view key, Vector3& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 3)) return wrong(key, "[x, y, z]");
  out = {num((*v)[0]), num((*v)[1]), num((*v)[2])};
  return true;
}

bool FieldReader::read(std::string_view key, Quaternion& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 3)) return wrong(key, "Euler angles in degrees [pitch, yaw, roll]");
  out = Quaternion::euler(num((*v)[0]), num((*v)[1]), num((*v)[2]));
  return true;
}

bool FieldReader::read(std::string_view key, Color& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!numbers(*v, 3) && !numbers(*v, 4)) return wrong(key, "a colour [r, g, b] or [r, g, b, a]");
  out = {num((*v)[0]), num((*v)[1]), num((*v)[2]), v->size() == 4 ? num((*v)[3]) : 1.f};
  return true;
}

bool FieldReader::read(std::string_view key, AnimationCurve& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  static const std::string shape = "an array of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}";
  if (!v->is_array()) return wrong(key, shape);
  std::vector<Keyframe> keys;
  const std::string at = pointerOf(key);
  for (std::size_t i = 0; i < v->size(); ++i) {
    const nlohmann::json& k = (*v)[i];
    const std::string kat = JsonFile::pointer(at, i);
    if (!k.is_object()) {
      if (!*context_.failed) JsonFile::error(file_, kat, "expected " + shape);
      *context_.failed = true;
      return false;
    }
    Keyframe f;
    for (const auto& [name, value] : k.items()) {
      float* slot = name == "time"         ? &f.time
                    : name == "value"      ? &f.value
                    : name == "inTangent"  ? &f.inTangent
                    : name == "outTangent" ? &f.outTangent
                                           : nullptr;
      const std::string fat = JsonFile::pointer(kat, name);
      const char* problem = !slot ? "unknown key of a curve key" : !value.is_number() ? "expected a number" : nullptr;
      if (problem) {
        if (!*context_.failed) JsonFile::error(file_, fat, problem);
        *context_.failed = true;
        return false;
      }
      *slot = num(value);
    }
    keys.push_back(f);
  }
  out = AnimationCurve(std::move(keys));
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<float>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_array() || !numbers(*v, v->size())) return wrong(key, "an array of numbers");
  out.clear();
  for (const auto& e : *v) out.push_back(num(e));
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<int>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  std::vector<int> list;
  int i;
  if (!v->is_array()) return wrong(key, "an array of integers");
  for (const auto& e : *v) {
    if (!toInt(e, i)) return wrong(key, "an array of integers");
    list.push_back(i);
  }
  out = std::move(list);
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<std::string>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_array()) return wrong(key, "an array of strings");
  std::vector<std::string> list;
  for (const auto& e : *v) {
    if (!e.is_string()) return wrong(key, "an array of strings");
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<Vector2>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_array()) return wrong(key, "an array of [x, y]");
  std::vector<Vector2> list;
  for (const auto& e : *v) {
    if (!numbers(e, 2)) return wrong(key, "an array of [x, y]");
    list.push_back({num(e[0]), num(e[1])});
  }
  out = std::move(list);
  return true;
}

bool FieldReader::read(std::string_view key, std::vector<Vector3>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_array()) return wrong(key, "an array of [x, y, z]");
  std::vector<Vector3> list;
  for (const auto& e : *v) {
    if (!numbers(e, 3)) return wrong(key, "an array of [x, y, z]");
    list.push_back({num(e[0]), num(e[1]), num(e[2])});
  }
  out = std::move(list);
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// References and assets

bool FieldReader::readRef(std::string_view key, GameObject*& out) {
  Component* owner = owner_;
  return deferReference(key, false, typeid(GameObject), [&out, owner](GameObject& node, Component*) {
    out = &node;
    owner->registerReference(out);
    return true;
  }, [&out] { out = nullptr; });
}

bool FieldReader::readRef(std::string_view key, Transform*& out) {
  Component* owner = owner_;
  return deferReference(key, false, typeid(Transform), [&out, owner](GameObject& node, Component*) {
    out = &node.transform();
    owner->registerReference(out);
    return true;
  }, [&out] { out = nullptr; });
}

bool FieldReader::deferReference(std::string_view key, bool wantsComponent, std::type_index fieldType,
                                 std::function<bool(GameObject&, Component*)> assign,
                                 const std::function<void()>& clear) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (v->is_null()) {
    clear();
    return true;
  }
  const char* shape = wantsComponent ? "a reference {\"node\": path} or {\"node\": path, \"component\": type}"
                                     : "a reference {\"node\": path}";
  if (!v->is_object()) return wrong(key, shape);
  const std::string at = pointerOf(key);
  PendingReference ref;
  for (const auto& [name, value] : v->items()) {
    const char* problem = nullptr;
    if (name == "node") {
      if (value.is_string())
        ref.nodePath = value.get<std::string>();
      else
        problem = "expected a node path";
    } else if (name == "component" && wantsComponent) {
      if (value.is_string())
        ref.componentType = value.get<std::string>();
      else
        problem = "expected a component type name";
    } else {
      problem = name == "component" ? "a reference to an object or a transform names no component"
                                    : "unknown key of a reference";
    }
    if (problem) {
      if (!*context_.failed) JsonFile::error(file_, JsonFile::pointer(at, name), problem);
      *context_.failed = true;
      return false;
    }
  }
  if (!v->contains("node")) return wrong(key, shape);
  if (!context_.references) {
    fail(key, "node references are only read while a prefab or scene is built");
    return false;
  }
  ref.owner = owner_;
  ref.file = file_;
  ref.pointer = at;
  ref.scope = context_.scope;
  ref.wantsComponent = wantsComponent;
  ref.fieldType = fieldType;
  ref.assign = std::move(assign);
  context_.references->push_back(std::move(ref));
  return true;
}

bool FieldReader::assetValue(const nlohmann::json& v, const std::string& at, std::type_index type,
                             std::shared_ptr<Asset>& out) {
  auto report = [&](const std::string& where, std::string_view message) {
    if (!*context_.failed) JsonFile::error(file_, where, message);
    *context_.failed = true;
    return false;
  };
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_object()) return report(at, "expected an asset {\"asset\": path}");
  for (const auto& [name, value] : v.items())
    if (name != "asset") return report(JsonFile::pointer(at, name), "unknown key of an asset reference");
  auto path = v.find("asset");
  if (path == v.end()) return report(at, "expected an asset {\"asset\": path}");
  if (!path->is_string()) return report(JsonFile::pointer(at, "asset"), "expected an asset path");
  const std::string p = path->get<std::string>();
  if (p == "null") {
    out = nullptr;
    return true;
  }
  if (!context_.store) return report(at, "assets are only read while a prefab or scene is built");
  std::shared_ptr<Asset> a = context_.store->load(type, p);
  if (!a) return report(JsonFile::pointer(at, "asset"), "asset \"" + p + "\" not found or not readable");
  out = std::move(a);
  return true;
}

bool FieldReader::loadAsset(std::string_view key, std::type_index type, std::shared_ptr<Asset>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  std::shared_ptr<Asset> a;
  if (!assetValue(*v, pointerOf(key), type, a)) return false;
  out = std::move(a);
  return true;
}

bool FieldReader::loadAssets(std::string_view key, std::type_index type, std::vector<std::shared_ptr<Asset>>& out) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  if (!v->is_array()) return wrong(key, "an array of assets {\"asset\": path}");
  const std::string at = pointerOf(key);
  std::vector<std::shared_ptr<Asset>> list;
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::shared_ptr<Asset> a;
    if (!assetValue((*v)[i], JsonFile::pointer(at, i), type, a)) return false;
    list.push_back(std::move(a));
  }
  out = std::move(list);
  return true;
}

}  // namespace rv
