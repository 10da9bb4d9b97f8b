#include "platform/core/Engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/device/HostBridge.h"

namespace rv {
namespace {

// Collects `root` and its descendants, parents before children.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

}  // namespace

Engine::Engine(std::uint64_t seed)
    : scheduler_(time_),
      random_(seed),
      cosmeticRandom_(seed ^ 0xC05E71Cull),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

Engine::~Engine() {
  teardownScene(*activeScene_);
  teardownScene(*persistentScene_);
}

Resources& Engine::resources() const {
  assert(resources_ && "the application supplies the resource store");
  return *resources_;
}

const ComponentRegistry& Engine::registry() const {
  assert(registry_ && "the application supplies the component registry");
  return *registry_;
}

Input& Engine::input() const {
  assert(input_ && "the application supplies the input state");
  return *input_;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame. The order of these steps is the contract every component relies on; see the class comment.

void Engine::frame(float unscaledSeconds) {
  const float dt = std::min(std::max(unscaledSeconds, 0.f), time_.maximumDeltaTime);
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.realtimeSinceStartup += std::max(unscaledSeconds, 0.f);
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  scheduler_.advance(time_.deltaTime);

  // 1. events and input
  if (onInput) onInput();
  // The host's messages posted since the last frame (from any thread) reach their objects here, on the main thread.
  HostBridge::current().deliverMessages(*this);
  // 2. fixed steps
  runFixedSteps();
  // 3. update
  drainStarts();
  forEachRunning(updateList_, updateRunning_, [](Component& c) { c.update(); });
  // 4. routines and delayed calls
  scheduler_.runFrameStage(time_.frameCount);
  // 5. late update
  drainStarts();
  forEachRunning(lateList_, lateRunning_, [](Component& c) { c.lateUpdate(); });
  // 6. render
  if (onRender) onRender();
  // 7. end of frame
  scheduler_.runEndOfFrame();
  // 8. destroy queue, then a requested scene load
  flushDestroys();
  processSceneLoad();
}

void Engine::runFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0.0) return;
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ >= step && steps < MAX_FIXED_STEPS) {
    fixedAccumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    drainStarts();
    forEachRunning(fixedList_, fixedRunning_, [](Component& c) { c.fixedUpdate(); });
    activeScene_->fixedStepSystems(time_.fixedDeltaTime);
    persistentScene_->fixedStepSystems(time_.fixedDeltaTime);
    activeScene_->dispatchSystemEvents();
    persistentScene_->dispatchSystemEvents();
    scheduler_.runFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // Steps beyond the cap are dropped rather than owed: a long hitch must not make the next frames run slow.
  if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

template <typename Fn>
void Engine::forEachRunning(const std::vector<Component*>& list, Fn&& fn) {
  // The lists do not change while a phase runs: new components wait in pendingInsert_.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->enabledCalled_ && !c->destroyed_ && !c->owner_->destroyed_) fn(*c);
  }
}

template <typename Fn>
void Engine::forEachRunning(const std::vector<Component*>& list, RunningIndex& index, Fn&& fn) {
  const auto running = [](const Component* c) {
    return c->started_ && c->enabledCalled_ && !c->destroyed_ && !c->owner_->destroyed_;
  };
  if (index.wakes != wakes_) {
    index.at.clear();
    index.at.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      if (running(list[i])) index.at.push_back(static_cast<std::uint32_t>(i));
    index.wakes = wakes_;
  }
  // Those that stop running on the way are passed over as they come; once one may have begun to run, the rest of
  // the list is read whole, as the plain walk reads it.
  const std::size_t n = index.at.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = index.at[k];
    Component* c = list[i];
    if (running(c)) fn(*c);
    if (index.wakes != wakes_) {
      for (std::size_t j = i + 1; j < list.size(); ++j)
        if (running(list[j])) fn(*list[j]);
      return;
    }
  }
}

bool Engine::CallOrder::operator()(const Component* a, const Component* b) const {
  if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
  const std::uint64_t oa = a->owner_->serial(), ob = b->owner_->serial();
  if (oa != ob) return oa < ob;
  return a->orderKeySerial_ < b->orderKeySerial_;
}

void Engine::mergePending() {
  if (pendingInsert_.empty()) return;
  std::erase_if(pendingInsert_, [](Component* c) { return c->destroyed_; });
  std::sort(pendingInsert_.begin(), pendingInsert_.end(), CallOrder{});
  const std::size_t mid = ordered_.size();
  ordered_.insert(ordered_.end(), pendingInsert_.begin(), pendingInsert_.end());
  if (mid > 0 && !pendingInsert_.empty() && CallOrder{}(ordered_[mid], ordered_[mid - 1]))
    std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<std::ptrdiff_t>(mid), ordered_.end(),
                       CallOrder{});
  pendingInsert_.clear();
  rebuildPhaseLists();
}

void Engine::rebuildPhaseLists() {
  ++wakes_;
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  for (Component* c : ordered_) {
    const unsigned m = c->phases();
    if (m & Component::FixedPhase) fixedList_.push_back(c);
    if (m & Component::UpdatePhase) updateList_.push_back(c);
    if (m & Component::LatePhase) lateList_.push_back(c);
  }
}

void Engine::drainStarts() {
  mergePending();
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    std::sort(startBatch_.begin(), startBatch_.end(), CallOrder{});
    for (Component* c : startBatch_) {
      c->pendingStart_ = false;
      if (!c->destroyed_ && c->enabledCalled_ && !c->started_) {
        c->started_ = true;
        ++wakes_;
        c->start();
      }
    }
    startBatch_.clear();
    mergePending();  // components created by start() join before the phase runs
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void Engine::enableComponent(Component& c) {
  if (c.enabledCalled_ || c.destroyed_) return;
  c.enabledCalled_ = true;
  ++wakes_;
  c.onEnable();
  if (!c.started_ && !c.pendingStart_ && c.enabledCalled_) {
    c.pendingStart_ = true;
    pendingStart_.push_back(&c);
  }
}

void Engine::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void Engine::componentAttached(Component& c) {
  auto it = executionOrder_.find(typeid(c));
  c.priority_ = it == executionOrder_.end() ? 0 : it->second;
  c.orderKeySerial_ = nextComponentSerial_++;
  pendingInsert_.push_back(&c);
  GameObject& o = c.gameObject();
  if (o.underConstruction_ || !o.activeInHierarchy()) return;  // awoken on construction end or activation
  c.awoken_ = true;
  c.awake();
  if (c.enabled_ && o.activeInHierarchy()) enableComponent(c);
}

void Engine::componentEnabledChanged(Component& c) {
  GameObject& o = c.gameObject();
  if (o.underConstruction_ || !c.awoken_ || !o.activeInHierarchy() || c.destroyed_) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

void Engine::objectActivityChanged(GameObject& root) {
  // New activity of every object in the subtree whose state changes; parents come before children. Most changes
  // touch a handful of objects (a pooled car, a panel switched on and off every few seconds), so they are gathered
  // on the stack and only a larger subtree spills to the heap. (Callbacks below may change activity again: each
  // call keeps its own list.)
  struct Changed {
    std::array<GameObject*, 16> few{};
    std::size_t count = 0;
    std::vector<GameObject*> many;
    void push(GameObject* o) {
      if (count < few.size()) {
        few[count++] = o;
        return;
      }
      if (many.empty()) many.assign(few.begin(), few.end());
      many.push_back(o);
      ++count;
    }
    GameObject* const* begin() const { return many.empty() ? few.data() : many.data(); }
    GameObject* const* end() const { return begin() + count; }
    bool empty() const { return count == 0; }
    GameObject* front() const { return *begin(); }
  } changed;
  struct Walk {
    static void visit(GameObject& o, bool parentActive, Changed& out) {
      const bool now = o.activeSelf_ && parentActive;
      if (now == o.activeInHierarchy_) return;  // nothing below changes either
      o.activeInHierarchy_ = now;
      out.push(&o);
      for (Transform* c : o.transform().children()) visit(c->gameObject(), now, out);
    }
  };
  const Transform* p = root.transform().parent();
  Walk::visit(root, !p || p->gameObject().activeInHierarchy_, changed);
  if (changed.empty()) return;
  const bool nowActive = changed.front()->activeInHierarchy_;
  if (nowActive) {
    for (GameObject* o : changed) {
      if (o->underConstruction_ || o->destroyed_) continue;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (!c.awoken_ && !c.destroyed_ && o->activeInHierarchy_) {
          c.awoken_ = true;
          c.awake();
        }
      }
    }
    for (GameObject* o : changed) {
      if (o->underConstruction_ || o->destroyed_) continue;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.awoken_ && c.enabled_ && o->activeInHierarchy_) enableComponent(c);
      }
    }
  } else {
    for (GameObject* o : changed) {
      if (o->underConstruction_) continue;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        disableComponent(c);
        scheduler_.stopRoutines(&c);  // routines end with their object's activity; delayed calls go on
      }
    }
  }
}

void Engine::beginConstruction() { ++constructionDepth_; }

void Engine::endConstruction() {
  assert(constructionDepth_ > 0);
  if (--constructionDepth_ > 0) return;
  std::vector<GameObject*> built;
  built.swap(construction_);
  for (GameObject* o : built) o->underConstruction_ = false;
  // All awakes first, then all onEnables: every component of the new tree can rely on the others' awake.
  for (GameObject* o : built) {
    if (!o->activeInHierarchy_ || o->destroyed_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_ && !c.destroyed_) {
        c.awoken_ = true;
        c.awake();
      }
    }
  }
  for (GameObject* o : built) {
    if (!o->activeInHierarchy_ || o->destroyed_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_) enableComponent(c);
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::createObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  auto obj = std::make_unique<GameObject>(*this, scene, std::move(name), nextObjectSerial_++);
  GameObject& o = *obj;
  scene.objects_.push_back(std::move(obj));
  if (constructionDepth_ > 0) {
    o.underConstruction_ = true;
    construction_.push_back(&o);
  }
  if (parent) o.transform().setParent(parent, false);
  return o;
}

GameObject* Engine::cloneTree(GameObject& original, Transform* parent, CloneMap& map) {
  GameObject& o = createObject(original.name(), parent);
  map.add(&original, &o);
  o.tag_ = original.tag_;
  o.layer_ = original.layer_;
  o.transform().setLocalPosition(original.transform().localPosition());
  o.transform().setLocalRotation(original.transform().localRotation());
  o.transform().setLocalScale(original.transform().localScale());
  o.setActive(original.activeSelf());
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> copy = c->clone();
    if (!copy) {
      Log::error("instantiate: a component of \"", original.name(), "\" cannot be copied and is left out");
      continue;
    }
    map.add(c.get(), copy.get());
    o.attach(std::move(copy));
  }
  for (Transform* child : original.transform().children())
    if (!child->gameObject().destroyed()) cloneTree(child->gameObject(), &o.transform(), map);
  return &o;
}

GameObject* Engine::instantiate(GameObject& original, Transform* parent) {
  beginConstruction();
  CloneMap map;
  GameObject* copy = cloneTree(original, nullptr, map);
  for (std::size_t i = construction_.size(); i-- > 0;) {
    GameObject* o = construction_[i];
    for (auto& c : o->components_) c->remapReferences(map);
    if (o == copy) break;
  }
  copy->setName(original.name() + "(Clone)");
  copy->transform().setPositionAndRotation(original.transform().position(), original.transform().rotation());
  if (parent) copy->transform().setParent(parent, true);
  endConstruction();
  return copy;
}

void Engine::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  if (delaySeconds > 0.f) {
    const std::uint64_t serial = object->serial();
    scheduler_.invoke(nullptr, "destroy", delaySeconds, -1.f, [this, serial] {
      // The object may be gone (destroyed otherwise, or its scene unloaded): look it up by its unique serial.
      for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (auto& o : s->objects_)
          if (o->serial() == serial) {
            destroy(o.get());
            return;
          }
      }
    });
    return;
  }
  std::vector<GameObject*> tree;
  collectSubtree(*object, tree);
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    // Routines and delayed calls end now, not at the end of the frame: nothing of a destroyed object runs again.
    for (auto& c : o->components_) scheduler_.forget(c.get());
  }
  destroyQueue_.push_back(object);
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  scheduler_.forget(component);
  componentDestroyQueue_.push_back(component);
}

void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  disableComponent(c);
  if (c.awoken_) c.onDestroy();
  c.destroyed_ = true;
  c.owner_->forgetFound();
  scheduler_.forget(&c);
  hasNulls_ = true;
}

void Engine::destroyNow(GameObject& object) {
  std::vector<GameObject*> tree;
  collectSubtree(object, tree);
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    for (std::size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(*o->components_[i]);
  }
}

void Engine::flushDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty() && !hasNulls_) return;
  // onDestroy may destroy more: go on until the queues stay empty.
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    objects.swap(destroyQueue_);
    components.swap(componentDestroyQueue_);
    for (GameObject* o : objects) destroyNow(*o);
    for (Component* c : components) destroyComponentNow(*c);
    objects.clear();
    components.clear();
  }
  mergePending();
  if (std::erase_if(ordered_, [](Component* c) { return c->destroyed_; }) > 0) rebuildPhaseLists();
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  hasNulls_ = false;
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    // Detach dead roots of subtrees from live parents, then free the dead objects and components.
    for (auto& o : s->objects_) {
      if (o->destroyed_) {
        Transform* p = o->transform().parent();
        if (p && !p->gameObject().destroyed_) o->transform().setParent(nullptr, false);
      } else {
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
      }
    }
    std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
}

void Engine::teardownScene(Scene& scene) {
  std::vector<GameObject*> roots;
  scene.roots(roots);
  for (GameObject* r : roots) destroy(r);
  flushDestroys();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root()->gameObject();
  if (&root.scene() == persistentScene_.get()) return;
  std::vector<GameObject*> tree;
  collectSubtree(root, tree);
  Scene& from = root.scene();
  for (GameObject* o : tree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    persistentScene_->objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = persistentScene_.get();
  }
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  std::string_view path = nameOrPath;
  const bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Scene* s : {activeScene_.get(), persistentScene_.get()})
    for (auto& o : s->objects_) {
      if (o->destroyed_ || !o->activeInHierarchy_ || o->name() != first) continue;
      if (slash == std::string_view::npos) {
        if (!rooted || !o->transform().parent()) return o.get();
        continue;
      }
      if (o->transform().parent()) continue;
      Transform* t = o->transform().find(path.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy() && !t->gameObject().destroyed()) return &t->gameObject();
    }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (Scene* s : {activeScene_.get(), persistentScene_.get()})
    for (auto& o : s->objects_)
      if (!o->destroyed_ && o->activeInHierarchy_ && o->tag() == tag) return o.get();
  return nullptr;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (Scene* s : {activeScene_.get(), persistentScene_.get()})
    for (auto& o : s->objects_)
      if (!o->destroyed_ && o->activeInHierarchy_ && o->tag() == tag) out.push_back(o.get());
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

void Engine::registerScene(std::string name, std::function<std::unique_ptr<SceneSource>()> source) {
  scenes_[std::move(name)] = std::move(source);
}

void Engine::setSceneResolver(std::function<std::unique_ptr<SceneSource>(std::string_view)> resolver) {
  sceneResolver_ = std::move(resolver);
}

std::unique_ptr<SceneSource> Engine::sourceFor(std::string_view name) const {
  auto it = scenes_.find(std::string(name));
  if (it != scenes_.end()) return it->second();
  if (sceneResolver_) return sceneResolver_(name);
  return nullptr;
}

bool Engine::hasScene(std::string_view name) const { return sourceFor(name) != nullptr; }

void Engine::loadScene(std::string name) {
  auto source = sourceFor(name);
  if (!source) {
    Log::error("loadScene: no scene named \"", name, "\"");
    return;
  }
  if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->cancelled = pendingLoad_->op->isDone = true;
  pendingLoad_ = std::make_unique<PendingLoad>(
      PendingLoad{.name = std::move(name), .source = std::move(source), .op = nullptr, .step = 0, .async = false});
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string name) {
  auto op = std::make_shared<AsyncOperation>();
  auto source = sourceFor(name);
  if (!source) {
    Log::error("loadSceneAsync: no scene named \"", name, "\"");
    op->cancelled = op->isDone = true;
    return op;
  }
  if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->cancelled = pendingLoad_->op->isDone = true;
  pendingLoad_ = std::make_unique<PendingLoad>(
      PendingLoad{.name = std::move(name), .source = std::move(source), .op = op, .step = -1, .async = true});
  return op;
}

void Engine::processSceneLoad() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  if (load.steps < 0) load.steps = load.source->prepareSteps();
  bool prepared = true;
  if (load.async) {
    // One unit of work per frame: a first frame that only starts, each preparation step, then the activation.
    if (load.step < load.steps) {
      if (load.step >= 0) prepared = load.source->prepare(load.step);
      ++load.step;
      if (prepared) {
        load.op->progress = static_cast<float>(load.step + 1) / static_cast<float>(load.steps + 2);
        return;
      }
    }
  } else {
    for (int i = 0; i < load.steps && prepared; ++i) prepared = load.source->prepare(i);
  }
  std::unique_ptr<PendingLoad> taken = std::move(pendingLoad_);
  if (!prepared) {
    // The old scene stays: a scene that cannot be prepared must not leave the player in an empty one.
    Log::error("scene \"", taken->name, "\" could not be prepared; the current scene stays");
    if (taken->op) taken->op->cancelled = taken->op->isDone = true;
    return;
  }
  activateScene(*taken);
  if (taken->op) {
    taken->op->progress = 1.f;
    taken->op->isDone = true;
  }
}

bool Engine::activateScene(PendingLoad& load) {
  teardownScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>(load.name);
  time_.time = time_.fixedTime = time_.unscaledTime = 0.0;
  fixedAccumulator_ = 0.0;
  beginConstruction();
  const bool ok = load.source->build(*this);
  endConstruction();
  if (!ok) Log::error("scene \"", load.name, "\" could not be built");
  return ok;
}

bool Engine::loadSceneNow(std::string name) {
  auto source = sourceFor(name);
  if (!source) {
    Log::error("no scene named \"", name, "\"");
    return false;
  }
  const int steps = source->prepareSteps();
  PendingLoad load{
      .name = std::move(name), .source = std::move(source), .op = nullptr, .step = 0, .steps = steps, .async = false};
  for (int i = 0; i < load.steps; ++i)
    if (!load.source->prepare(i)) return false;
  return activateScene(load);
}

void Engine::dispatchFocus(bool focused) {
  forEachRunning(ordered_, [focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::dispatchPause(bool paused) {
  forEachRunning(ordered_, [paused](Component& c) { c.onApplicationPause(paused); });
}

}  // namespace rv
