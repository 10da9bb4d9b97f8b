#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rv {

class Engine;
class Scene;

/// A scene object: name, tag, layer, active flag, one transform and its components. Created through
/// `Engine::createObject` or `Engine::instantiate`, owned by its scene, destroyed at the end of the frame of
/// `Engine::destroy`.
class GameObject {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name, std::uint64_t serial);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// Layer 0..31; out-of-range values are refused (asserted in checking builds, ignored otherwise).
  void setLayer(int layer);
  /// Sets the layer of this object and every descendant.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  /// True once `Engine::destroy` has been called on this object or an ancestor.
  bool destroyed() const { return destroyed_; }
  std::uint64_t serial() const { return serial_; }

  /// Adds a component; it is awoken and enabled at once when this object is active (or, inside a prefab or copy
  /// under construction, when the construction ends).
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

  template <typename T>
  T* getComponent() const {
    // Bikes, wheels and HUD widgets ask for the same few types every step; a dynamic_cast per component per ask
    // was a few per cent of a race step. The answers (found or not) are kept until a component is added or
    // destroyed. Types are told apart by the address of their type_info, which never compares names.
    const std::type_info* type = &typeid(T);
    for (const Found& f : found_)
      if (f.type == type) return static_cast<T*>(f.component);
    T* hit = nullptr;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c.get())) {
          hit = t;
          break;
        }
    found_[nextFound_] = {type, hit};
    nextFound_ = static_cast<std::uint8_t>((nextFound_ + 1) % found_.size());
    return hit;
  }
  template <typename T>
  void getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// Depth first from this object; inactive objects are skipped unless asked for.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }
  /// This object, then its ancestors.
  template <typename T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Called by Transform after a re-parent: the object may become active or inactive in the hierarchy.
  void onParentChanged();

 private:
  friend class Engine;
  Component* attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy();
  /// Drops the remembered getComponent answers: the components changed.
  void forgetFound() const { found_.fill({}); }

  Engine* engine_;
  Scene* scene_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool underConstruction_ = false;
  std::uint64_t serial_;
  std::vector<std::unique_ptr<Component>> components_;
  // The last few getComponent answers, by type (a null type never matches); a null component is an answer too.
  struct Found {
    const std::type_info* type = nullptr;
    void* component = nullptr;
  };
  mutable std::array<Found, 4> found_{};
  mutable std::uint8_t nextFound_ = 0;
};

}  // namespace rv
