#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace rv {

class GameObject;

/// A per-scene engine service, created on first use through `Scene::system<T>()` (the physics world, the scene's
/// render settings). Systems with a fixed step are stepped after the components' fixedUpdate, then asked to deliver
/// their events.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void fixedStep(float /*dt*/) {}
  virtual void dispatchEvents() {}
};

/// One loaded scene: its objects (in creation order) and its systems.
class Scene {
 public:
  // Out of line, as the destructor: the objects' type is only declared here.
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// The root objects, in creation order.
  void roots(std::vector<GameObject*>& out) const;

  /// The system of type T, made on first use.
  template <typename T>
  T& system() {
    for (auto& s : systems_)
      if (s.type == typeid(T)) return static_cast<T&>(*s.system);
    systems_.push_back({typeid(T), std::make_unique<T>()});
    return static_cast<T&>(*systems_.back().system);
  }
  template <typename T>
  T* findSystem() const {
    for (auto& s : systems_)
      if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
    return nullptr;
  }
  void fixedStepSystems(float dt);
  void dispatchSystemEvents();

 private:
  friend class Engine;
  struct SystemSlot {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<SystemSlot> systems_;
};

}  // namespace rv
