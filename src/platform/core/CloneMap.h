#pragma once
#include <type_traits>
#include <unordered_map>

namespace rv {

class Component;
class GameObject;
class Transform;

/// Original → copy, for the objects and components of one `Engine::instantiate`. Pointers to anything outside the
/// copied tree map to themselves.
class CloneMap {
 public:
  void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void add(const Component* original, Component* copy) { components_[original] = copy; }
  GameObject* find(const GameObject* original) const;
  Component* find(const Component* original) const;
  Transform* find(const Transform* original) const;

  template <typename T>
  T* remap(T* p) const {
    if (!p) return p;
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
      T* c = find(p);
      return c ? c : p;
    } else {
      Component* c = find(static_cast<const Component*>(p));
      T* typed = c ? dynamic_cast<T*>(c) : nullptr;
      return typed ? typed : p;
    }
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace rv
