#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace rv {

class ComponentRegistry;
class Input;
class Resources;
class Texture;

/// Progress of a background scene load: `progress` goes from 0 to 1 over several frames; `isDone` once the new
/// scene is active. A load replaced by a later request before it finished ends with `cancelled`.
struct AsyncOperation {
  float progress = 0.f;
  bool isDone = false;
  bool cancelled = false;
};

/// How a scene is made: optional preparation steps (loading files, warming assets; one step per frame in a
/// background load), then `build`, which creates the scene's objects.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int prepareSteps() { return 0; }
  virtual bool prepare(int /*step*/) { return true; }
  /// Creates the objects; false when the scene cannot be made (the error is already reported).
  virtual bool build(Engine& engine) = 0;
};

/// The object world and the frame.
///
/// One frame (`frame`), in order:
///   1. events and input (`onInput` hook: window events, input state, focus and pause callbacks)
///   2. fixed steps by accumulator, at most `MAX_FIXED_STEPS`; each: pending starts, `fixedUpdate`, the scene
///      systems' step (physics), their events (contacts, triggers), routines waiting for the fixed step
///   3. pending starts, then `update`
///   4. routines (next frame, waits, predicates) and the delayed calls that are due
///   5. pending starts, then `lateUpdate`
///   6. render (`onRender` hook)
///   7. routines waiting for the end of the frame
///   8. the destroy queue, then a requested scene load (the last request of the frame wins)
///
/// Objects and components are never added to or removed from the engine's lists while it iterates them: new
/// components join at the next phase boundary, destroyed ones leave in step 8.
class Engine {
 public:
  static constexpr int MAX_FIXED_STEPS = 5;

  explicit Engine(std::uint64_t seed = 0x5EEDu);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame of `unscaledSeconds`, the wall-clock time it stands for: `realtimeSinceStartup` advances by all
  /// of it, the frame's delta times by at most `maximumDeltaTime`. Headless runs pass the fixed frame time, so a
  /// seeded run repeats exactly.
  void frame(float unscaledSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  /// The generator for everything that can change a race.
  /// Scaled time the fixed steps still owe (s, below one step): a replay that starts in the middle of a run
  /// carries it over so that its frames run the same steps.
  double fixedAccumulator() const { return fixedAccumulator_; }
  void setFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
  Random& random() { return random_; }
  /// The generator for looks and sounds only (particles, camera shake, noise).
  Random& cosmeticRandom() { return cosmeticRandom_; }

  // Services supplied by the application (absent in bare core tests).
  Resources& resources() const;
  Input& input() const;
  /// The component types prefabs are built from (components that instantiate prefabs at run time need it).
  const ComponentRegistry& registry() const;
  bool hasResources() const { return resources_ != nullptr; }
  bool hasRegistry() const { return registry_ != nullptr; }
  void setRegistry(const ComponentRegistry* r) { registry_ = r; }
  bool hasInput() const { return input_ != nullptr; }
  void setResources(Resources* r) { resources_ = r; }
  void setInput(Input* i) { input_ = i; }

  /// The size of what the game draws into; the application keeps it current.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  std::function<void()> onInput;
  std::function<void()> onRender;

  /// Asks the renderer to keep the pixels of the next frame it draws, read before the frame is shown; a routine
  /// that asked takes them after `endOfFrame`. Nothing is kept when nothing draws (headless runs).
  void requestScreenCapture() { captureRequested_ = true; }
  bool screenCaptureRequested() const { return captureRequested_; }
  /// The renderer hands over the pixels of a requested frame (top row first; null when it has none).
  void setScreenCapture(std::shared_ptr<Texture> image) {
    captured_ = std::move(image);
    captureRequested_ = false;
  }
  /// The kept pixels, or null; taken, so a second call answers null.
  std::shared_ptr<Texture> takeScreenCapture() {
    captureRequested_ = false;
    return std::move(captured_);
  }

  /// Work only a picture needs (deforming a skinned mesh, say): done when a frame is drawn, not every frame, so
  /// headless races skip it. A component adds itself while enabled.
  class DrawPreparer {
   public:
    virtual void prepareDraw() = 0;
    /// Lower first: what poses a skeleton before what deforms a mesh by it.
    virtual int drawOrder() const { return 0; }

   protected:
    ~DrawPreparer() = default;
  };
  void addDrawPreparer(DrawPreparer* p) {
    auto at = std::find_if(drawPreparers_.begin(), drawPreparers_.end(),
                           [p](const DrawPreparer* q) { return q->drawOrder() > p->drawOrder(); });
    drawPreparers_.insert(at, p);
  }
  void removeDrawPreparer(DrawPreparer* p) { std::erase(drawPreparers_, p); }
  /// Called by the renderer before it gathers what to draw.
  void prepareDraw() {
    for (DrawPreparer* p : drawPreparers_) p->prepareDraw();
  }

  // --- objects ---
  /// A new empty object at the world origin in the active scene (or under `parent`).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// A deep copy of `original` and its descendants, with references inside the tree pointing into the copy. The copy
  /// of the root is named "<name>(Clone)" and parented under `parent` (the world pose is kept).
  GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
  /// Destroys the object and its descendants at the end of this frame (or after `delaySeconds` of scaled time).
  void destroy(GameObject* object, float delaySeconds = 0.f);
  void destroy(Component* component);
  /// Moves a root object (and its tree) into the persistent scene, which no scene load clears.
  void dontDestroyOnLoad(GameObject& object);
  /// The first active object with that name in the active then the persistent scene; "a/b/c" is a path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <typename T>
  T* findObjectOfType() const {
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
      for (auto& o : s->objects_)
        if (o->activeInHierarchy() && !o->destroyed())
          if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }

  /// While a construction is open, new objects and components wait for `endConstruction` before their awake and
  /// onEnable, so that a prefab's references can be set first. Constructions nest.
  void beginConstruction();
  void endConstruction();

  // --- call order ---
  /// Per-type execution priority: lower runs first; equal priorities run in object creation order, then in
  /// component order. Unregistered types have priority 0.
  template <typename T>
  void setExecutionOrder(int priority) { executionOrder_[typeid(T)] = priority; }
  void setExecutionOrder(std::type_index type, int priority) { executionOrder_[type] = priority; }

  // --- scenes ---
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  void registerScene(std::string name, std::function<std::unique_ptr<SceneSource>()> source);
  /// Finds a source for scene names that are not registered (the resource store answers with scene files).
  void setSceneResolver(std::function<std::unique_ptr<SceneSource>(std::string_view)> resolver);
  bool hasScene(std::string_view name) const;
  /// Loads the scene at the end of this frame; every object that is not persistent is destroyed.
  void loadScene(std::string name);
  /// Prepares the scene over the following frames and activates it when ready.
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string name);
  void reloadScene() { loadScene(activeScene_->name()); }
  /// Loads a scene now, outside any frame (start-up, tests). False when the name is unknown.
  bool loadSceneNow(std::string name);

  // --- application events ---
  void dispatchFocus(bool focused);
  void dispatchPause(bool paused);

  /// Live components the frame iterates (benchmarks and tests).
  std::int64_t componentCount() const { return static_cast<std::int64_t>(ordered_.size()); }

  // Used by GameObject and Component.
  void componentAttached(Component& c);
  void componentEnabledChanged(Component& c);
  void objectActivityChanged(GameObject& root);

 private:
  bool captureRequested_ = false;
  std::shared_ptr<Texture> captured_;
  struct PendingLoad {
    std::string name;
    std::unique_ptr<SceneSource> source;
    std::shared_ptr<AsyncOperation> op;
    int step = 0;    // the next preparation step; -1 for a background load's first frame, which only starts it
    int steps = -1;  // the source's preparation steps, asked once when the load begins
    bool async = false;
  };

  struct CallOrder {
    bool operator()(const Component* a, const Component* b) const;
  };
  template <typename Fn>
  void forEachRunning(const std::vector<Component*>& list, Fn&& fn);
  struct RunningIndex;
  template <typename Fn>
  void forEachRunning(const std::vector<Component*>& list, RunningIndex& index, Fn&& fn);
  /// The per-call lists, from `ordered_`, after it changed.
  void rebuildPhaseLists();
  void drainStarts();
  void mergePending();
  void runFixedSteps();
  void flushDestroys();
  void processSceneLoad();
  void activateSubtree(GameObject& root);
  void deactivateSubtree(GameObject& root);
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& c);
  void teardownScene(Scene& scene);
  bool activateScene(PendingLoad& load);
  std::unique_ptr<SceneSource> sourceFor(std::string_view name) const;
  GameObject* cloneTree(GameObject& original, Transform* parent, CloneMap& map);
  void enableComponent(Component& c);
  void disableComponent(Component& c);

  Time time_;
  Scheduler scheduler_;
  Random random_;
  Screen screen_;
  std::vector<DrawPreparer*> drawPreparers_;
  Random cosmeticRandom_;
  Resources* resources_ = nullptr;
  Input* input_ = nullptr;
  const ComponentRegistry* registry_ = nullptr;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::unordered_map<std::string, std::function<std::unique_ptr<SceneSource>()>> scenes_;
  std::function<std::unique_ptr<SceneSource>(std::string_view)> sceneResolver_;
  std::unique_ptr<PendingLoad> pendingLoad_;

  std::unordered_map<std::type_index, int> executionOrder_;
  std::vector<Component*> ordered_;       // every live component, sorted by call order; nulls are removed at step 8
  std::vector<Component*> pendingInsert_;  // components created since the last phase boundary
  // The components of `ordered_` (in its order) that override fixedUpdate, update and lateUpdate.
  std::vector<Component*> fixedList_, updateList_, lateList_;
  // Where in a phase list the components stood that were running when it was last read: most of a scene's
  // components wait on inactive objects, and a phase walks only these. `wakes_` counts the times a component may
  // have begun to run (started, enabled) or the lists were rebuilt; a list read at an older count is read anew.
  struct RunningIndex {
    std::vector<std::uint32_t> at;
    std::uint64_t wakes = ~std::uint64_t{0};
  };
  RunningIndex fixedRunning_, updateRunning_, lateRunning_;
  std::uint64_t wakes_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  std::vector<GameObject*> construction_;  // roots created while a construction is open
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int constructionDepth_ = 0;
  bool hasNulls_ = false;
  std::uint64_t nextObjectSerial_ = 1;
  std::uint64_t nextComponentSerial_ = 1;
  double fixedAccumulator_ = 0.0;
};

}  // namespace rv
