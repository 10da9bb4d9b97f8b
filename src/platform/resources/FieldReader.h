#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/resources/Asset.h"

namespace rv {

class GameObject;
class Transform;
class Resources;

/// A reference to a node of the tree being built, taken from a `{"node": ...}` value and set once the whole tree
/// exists, before any awake. The prefab instantiator resolves these.
struct PendingReference {
  Component* owner = nullptr;
  std::string file;
  std::string pointer;        ///< JSON Pointer of the reference value, for messages
  std::string nodePath;       ///< "" or "." for the root of the scope, "a/b" for children by name
  std::string componentType;  ///< the registered name from "component", or "" to take the field's type
  std::size_t scope = 0;      ///< which tree the path is relative to (the instantiator's numbering)
  bool wantsComponent = false;
  std::type_index fieldType = typeid(void);  ///< GameObject, Transform or the component type, for messages
  /// Sets the field to `node` (an object or transform reference) or to `component` when that has the field's type;
  /// false when it has not.
  std::function<bool(GameObject& node, Component* component)> assign;
};

/// The typed view of one component's JSON object, handed to the component type's `configure`.
///
/// Every `read` leaves the field as it is when the key is absent (defaults come from the C++ class) and returns
/// whether the key was present and well-formed. A value of the wrong type is reported once, as
/// "file: /json/pointer: expected ...", and fails the instantiation; so does a key that no read asked for (an
/// unknown field). Node references (`{"node": "path"}`, optionally with `"component": "TypeName"`) are set after
/// the whole tree is built and before any awake, and registered with the component so that copies remap them.
/// Assets (`{"asset": "path"}`) load through the resource store at once; a missing asset is an error. JSON null
/// sets a reference or asset field to null.
class FieldReader {
 public:
  /// What the instantiator shares with every reader of one build.
  struct Context {
    Resources* store = nullptr;
    std::vector<PendingReference>* references = nullptr;
    bool* failed = nullptr;  ///< set by the first error; later errors of the build are not reported
    std::size_t scope = 0;
  };

  FieldReader(const nlohmann::json& object, std::string file, std::string pointer, Component& owner,
              Context context);
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  bool read(std::string_view key, bool& out);
  bool read(std::string_view key, int& out);
  bool read(std::string_view key, float& out);
  bool read(std::string_view key, double& out);
  bool read(std::string_view key, std::string& out);
  bool read(std::string_view key, Vector2& out);                 ///< [x, y]
  bool read(std::string_view key, Vector3& out);                 ///< [x, y, z]
  bool read(std::string_view key, Quaternion& out);              ///< Euler degrees [pitch, yaw, roll]
  bool read(std::string_view key, Color& out);                   ///< [r, g, b] or [r, g, b, a]
  bool read(std::string_view key, AnimationCurve& out);          ///< [{time, value, inTangent, outTangent}, ...]
  bool read(std::string_view key, std::vector<float>& out);
  bool read(std::string_view key, std::vector<int>& out);
  bool read(std::string_view key, std::vector<std::string>& out);
  bool read(std::string_view key, std::vector<Vector2>& out);
  bool read(std::string_view key, std::vector<Vector3>& out);

  /// A value that must satisfy `ok`: a bad one is reported with `rule` and leaves the field as it was.
  template <typename T, typename Ok>
  void readChecked(std::string_view key, T& field, Ok ok, const char* rule) {
    T v = field;
    if (!read(key, v)) return;
    if (!ok(v)) {
      fail(key, rule);
      return;
    }
    field = v;
  }

  /// A name from a fixed set, for enumerations: `r.readEnum("mode", mode, {{"Free", Mode::Free}, ...})`.
  template <typename E>
  bool readEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string s;
    if (!read(key, s)) return false;
    std::string allowed;
    for (const auto& [name, value] : names) {
      if (name == s) {
        out = value;
        return true;
      }
      allowed += allowed.empty() ? "" : ", ";
      allowed += name;
    }
    fail(key, "\"" + s + "\" is not one of " + allowed);
    return false;
  }

  bool readRef(std::string_view key, GameObject*& out);
  bool readRef(std::string_view key, Transform*& out);
  /// A component of the referenced node: the one named by "component", else the first of the field's type.
  template <typename T>
  bool readRef(std::string_view key, T*& out) {
    static_assert(std::is_base_of_v<Component, T>, "a reference field is a GameObject, a Transform or a component");
    Component* owner = owner_;
    return deferReference(key, true, typeid(T), [&out, owner](GameObject&, Component* c) {
      T* typed = dynamic_cast<T*>(c);
      if (!typed) return false;
      out = typed;
      owner->registerReference(out);
      return true;
    }, [&out] { out = nullptr; });
  }

  template <typename T>
  bool readAsset(std::string_view key, std::shared_ptr<T>& out) {
    static_assert(std::is_base_of_v<Asset, T>);
    std::shared_ptr<Asset> a;
    if (!loadAsset(key, typeid(T), a)) return false;
    out = std::static_pointer_cast<T>(std::move(a));
    return true;
  }
  /// An array of asset values (null entries allowed).
  template <typename T>
  bool readAssets(std::string_view key, std::vector<std::shared_ptr<T>>& out) {
    static_assert(std::is_base_of_v<Asset, T>);
    std::vector<std::shared_ptr<Asset>> list;
    if (!loadAssets(key, typeid(T), list)) return false;
    out.clear();
    for (auto& a : list) out.push_back(std::static_pointer_cast<T>(std::move(a)));
    return true;
  }

  /// The raw value of a key, marked as read; null when absent. For records read with nlohmann's field macros
  /// (see FieldRecord.h).
  const nlohmann::json* raw(std::string_view key);
  bool has(std::string_view key) const;
  /// Reports a bad value of a key found by the configure's own checks (a value out of range).
  void fail(std::string_view key, std::string_view message);
  bool failed() const { return *context_.failed; }

  const std::string& file() const { return file_; }
  /// The JSON Pointer of a key of this component's object.
  std::string pointerOf(std::string_view key) const;
  /// Keys that no read asked for, in the object's order, leaving out `ignored`.
  std::vector<std::string> unreadKeys(std::initializer_list<std::string_view> ignored) const;

 private:
  const nlohmann::json* take(std::string_view key);
  bool wrong(std::string_view key, std::string_view expected);
  bool deferReference(std::string_view key, bool wantsComponent, std::type_index fieldType,
                      std::function<bool(GameObject&, Component*)> assign, const std::function<void()>& clear);
  bool loadAsset(std::string_view key, std::type_index type, std::shared_ptr<Asset>& out);
  bool loadAssets(std::string_view key, std::type_index type, std::vector<std::shared_ptr<Asset>>& out);
  bool assetValue(const nlohmann::json& v, const std::string& at, std::type_index type, std::shared_ptr<Asset>& out);

  const nlohmann::json& object_;
  std::string file_;
  std::string pointer_;
  Component* owner_;
  Context context_;
  std::set<std::string, std::less<>> read_;
  bool localFailed_ = false;  // the failed flag when no build shares one
};

}  // namespace rv
