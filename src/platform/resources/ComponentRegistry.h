#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/resources/FieldReader.h"

namespace rv {

class Engine;

/// The component types that prefabs and scenes can name: a name, an execution priority and a `configure` that
/// reads the type's fields from its JSON object. The application owns one and every game folder registers its
/// types in it.
class ComponentRegistry {
 public:
  template <typename T>
  using Configure = std::function<void(T&, FieldReader&)>;

  struct Entry {
    std::string name;
    std::type_index type;
    int priority = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, FieldReader&)> configure;  ///< empty for a type without fields
  };

  /// Registers T under `name` with its call priority (lower runs first; see Engine::setExecutionOrder). A name or
  /// a type registered twice is a programmer error: reported, and the second registration is ignored.
  template <typename T>
  void registerType(std::string name, int priority = 0, Configure<T> configure = {}) {
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    static_assert(std::is_default_constructible_v<T>, "prefabs create components with their default constructor");
    Entry e{std::move(name), typeid(T), priority, [] { return std::unique_ptr<Component>(new T()); }, {}};
    if (configure)
      e.configure = [f = std::move(configure)](Component& c, FieldReader& r) { f(static_cast<T&>(c), r); };
    add(std::move(e));
  }

  const Entry* find(std::string_view name) const;
  const Entry* find(std::type_index type) const;
  /// The registered name of a type, "" when it is not registered.
  std::string_view nameOf(std::type_index type) const;
  std::string_view nameOf(const Component& c) const { return nameOf(typeid(c)); }
  /// A new unattached component of the named type, null for an unknown name.
  std::unique_ptr<Component> create(std::string_view name) const;
  /// Gives the engine every registered type's priority; components added from code then run in the same order as
  /// those made by prefabs (which set it themselves).
  void applyExecutionOrder(Engine& engine) const;
  /// The registered names, sorted.
  std::vector<std::string> names() const;
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  void add(Entry entry);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string_view, const Entry*> byName_;  // views into the entries' names
  std::unordered_map<std::type_index, const Entry*> byType_;
};

}  // namespace rv
