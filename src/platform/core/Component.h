#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Routine.h"

namespace rv {

class Engine;
class GameObject;
class Transform;
class CloneMap;
class Collider;
struct Collision;
struct Time;

/// Base of every scene component. The engine calls, in this order over a component's life:
/// `awake` once, when its object is first active in the hierarchy (for a prefab or a copy: after every reference of
/// the new tree is set); `onEnable` each time it becomes active and enabled; `start` once, before its first
/// fixedUpdate/update/lateUpdate; then per frame `fixedUpdate` (per fixed step), `update`, `lateUpdate` while
/// active and enabled; `onDisable` when it stops being active and enabled; `onDestroy` at the end of the frame in
/// which it was destroyed. Contact, trigger, focus and pause callbacks go to active and enabled components.
///
/// Delayed calls (`invoke`) survive disabling and deactivation and end only with `cancelInvoke` or destruction.
/// Routines end when their object is deactivated or destroyed.
class Component {
 public:
  virtual ~Component();
  Component(Component&&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

  /// The per-frame calls a component type overrides: the engine keeps one list per call and leaves out the
  /// components that would only run an empty body (a track's thousand renderers and colliders). Behaviour works it
  /// out for its type; any other component gets every call.
  enum Phase : unsigned { FixedPhase = 1u, UpdatePhase = 2u, LatePhase = 4u, AllPhases = 7u };
  virtual unsigned phases() const { return AllPhases; }

  // --- engine callbacks ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}

  /// A copy of this component for `Engine::instantiate`, or null for a type that cannot be copied.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  /// The type's name as registered with the component registry ("" when unregistered).
  virtual std::string_view typeName() const { return {}; }

  // --- delayed calls, on scaled time ---
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  /// First call after `delaySeconds`, then every `repeatSeconds`.
  void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // --- routines ---
  /// Runs the routine at once up to its first wait. The handle stops it early.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  /// Remembers a pointer field that refers into the object tree, so that a copy made by `Engine::instantiate`
  /// points into the copied tree. Prefab loading registers the fields it sets.
  template <typename T>
  void registerReference(T*& field) {
    static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>);
    const std::ptrdiff_t offset = reinterpret_cast<char*>(&field) - reinterpret_cast<char*>(this);
    for (const RefSlot& s : refSlots_)
      if (s.offset == offset) return;
    refSlots_.push_back({offset, &remapField<T>});
  }
  void remapReferences(const CloneMap& map);

 protected:
  Component() = default;
  /// Copies the enabled flag and the reference slots; a copy starts unattached and unstarted.
  Component(const Component& other) : enabled_(other.enabled_), refSlots_(other.refSlots_) {}

 private:
  friend class Engine;
  friend class GameObject;

  struct RefSlot {
    std::ptrdiff_t offset;
    void (*remap)(void* field, const CloneMap& map);
  };
  template <typename T>
  static void remapField(void* field, const CloneMap& map);

  GameObject* owner_ = nullptr;
  std::uint64_t orderKeySerial_ = 0;  // component creation serial, the last part of the call order
  int priority_ = 0;                  // per-type execution priority: lower runs first
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable has run and onDisable has not
  bool pendingStart_ = false;
  bool destroyed_ = false;
  std::vector<RefSlot> refSlots_;
};

/// Component base that gives a type its copy for `Engine::instantiate` through its copy constructor.
template <typename Derived>
class Behaviour : public Component {
 public:
  unsigned phases() const override {
    // A call the type does not override still names Component's own empty body.
    using Call = void (Component::*)();
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::fixedUpdate), Call>) m |= FixedPhase;
    if constexpr (!std::is_same_v<decltype(&Derived::update), Call>) m |= UpdatePhase;
    if constexpr (!std::is_same_v<decltype(&Derived::lateUpdate), Call>) m |= LatePhase;
    return m;
  }

  std::unique_ptr<Component> clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    } else {
      return nullptr;
    }
  }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

}  // namespace rv

#include "platform/core/CloneMap.h"

namespace rv {
template <typename T>
void Component::remapField(void* field, const CloneMap& map) {
  T*& ref = *static_cast<T**>(field);
  ref = map.remap(ref);
}
}  // namespace rv
