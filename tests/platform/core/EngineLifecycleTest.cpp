#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace rv;
using rv::test::only;
using rv::test::Recorder;

namespace {

class Second : public Recorder {
 public:
  using Recorder::Recorder;
};

TEST(EngineLifecycle, CallbacksRunInOrderAcrossFrames) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
  GameObject& o = e.createObject("a");
  o.addComponent<Recorder>(&j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "a.onEnable"}));
  e.frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update",
                                         "a.lateUpdate"}));
  j.clear();
  e.destroy(&o);
  EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
  e.frame(0.f);
  EXPECT_EQ(j, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(e.find("a"), nullptr);
  EXPECT_TRUE(e.activeScene().objects().empty());
}

// Only what a type overrides is called, including an override it inherits from a base between it and Behaviour.
template <typename T>
class LateOnly : public Behaviour<T> {
 public:
  std::vector<std::string>* journal = nullptr;
  void lateUpdate() override { journal->push_back(T::lateCall); }
};
class Wheel : public LateOnly<Wheel> {
 public:
  static constexpr const char* lateCall = "wheel.lateUpdate";
  void fixedUpdate() override { journal->push_back("wheel.fixedUpdate"); }
};
class Card : public LateOnly<Card> {
 public:
  static constexpr const char* lateCall = "card.lateUpdate";
};

TEST(EngineLifecycle, EachFrameCallReachesTheTypesThatOverrideIt) {
  std::vector<std::string> j;
  Engine e;
  GameObject& o = e.createObject("a");
  o.addComponent<Wheel>()->journal = &j;
  o.addComponent<Card>()->journal = &j;
  e.frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"wheel.fixedUpdate", "wheel.lateUpdate", "card.lateUpdate"}));
  EXPECT_EQ(Card().phases(), Component::LatePhase);
  EXPECT_EQ(Wheel().phases(), Component::FixedPhase | Component::LatePhase);
}

TEST(EngineLifecycle, ObjectsCreatedInUpdateAndStartGetStartBeforeTheirFirstUpdate) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
  auto* a = e.createObject("a").addComponent<Recorder>(&j, "a");
  a->onStart = [&](Recorder&) { e.createObject("s").addComponent<Recorder>(&j, "s"); };
  bool made = false;
  a->onUpdate = [&](Recorder&) {
    if (made) return;
    made = true;
    e.createObject("u").addComponent<Recorder>(&j, "u");
  };
  e.frame(0.01f);  // no fixed step
  e.frame(0.01f);  // one fixed step
  // "s" is made inside a's start and starts in the same drain, before anyone's update.
  // "u" is made inside a's update: its start comes before lateUpdate, and it gets no update that frame.
  EXPECT_EQ(j, (std::vector<std::string>{
                   "a.awake", "a.onEnable", "a.start", "s.awake", "s.onEnable", "s.start", "a.update", "u.awake",
                   "u.onEnable", "s.update", "u.start", "a.lateUpdate", "s.lateUpdate", "u.lateUpdate",
                   "a.fixedUpdate", "s.fixedUpdate", "u.fixedUpdate", "a.update", "s.update", "u.update",
                   "a.lateUpdate", "s.lateUpdate", "u.lateUpdate"}));
}

TEST(EngineLifecycle, CallOrderIsPriorityThenObjectThenComponent) {
  std::vector<std::string> j;
  Engine e;
  e.setExecutionOrder<Second>(-10);
  GameObject& first = e.createObject("first");
  first.addComponent<Recorder>(&j, "first.r1");
  first.addComponent<Second>(&j, "first.second");
  first.addComponent<Recorder>(&j, "first.r2");
  GameObject& second = e.createObject("second");
  second.addComponent<Second>(&j, "second.second");
  second.addComponent<Recorder>(&j, "second.r");
  j.clear();
  e.frame(0.f);
  EXPECT_EQ(only(j, ".update"), (std::vector<std::string>{"first.second.update", "second.second.update",
                                                          "first.r1.update", "first.r2.update", "second.r.update"}));
}

TEST(EngineLifecycle, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
  GameObject& parent = e.createObject("p");
  GameObject& child = e.createObject("c", &parent.transform());
  auto* pc = parent.addComponent<Recorder>(&j, "p");
  auto* cc = child.addComponent<Recorder>(&j, "c");
  e.frame(0.f);
  j.clear();

  pc->setEnabled(false);
  EXPECT_EQ(j, (std::vector<std::string>{"p.onDisable"}));
  e.frame(0.f);
  EXPECT_EQ(only(j, ".update"), (std::vector<std::string>{"c.update"}));

  j.clear();
  parent.setActive(false);  // the child goes inactive in the hierarchy with it
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(j, (std::vector<std::string>{"c.onDisable"}));
  e.frame(0.f);
  EXPECT_TRUE(only(j, ".update").empty());

  j.clear();
  parent.setActive(true);
  pc->setEnabled(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.onEnable", "p.onEnable"}));
  EXPECT_TRUE(cc->started());
}

// A phase calls whatever runs when its turn comes: one switched on by an earlier call this frame is called, one
// switched off is not, and one switched back on behind the phase's place waits for the next frame.
TEST(EngineLifecycle, SwitchingComponentsOnAndOffInsideAPhaseActsFromTheNextTurn) {
  std::vector<std::string> j;
  Engine e;
  Recorder* r[4] = {};
  const char* names[4] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) r[i] = e.createObject(names[i]).addComponent<Recorder>(&j, names[i]);
  e.frame(0.f);
  r[2]->setEnabled(false);
  r[3]->setEnabled(false);
  e.frame(0.f);  // the phase now reads a and b alone

  int frame = 0;
  r[0]->onUpdate = [&](Recorder&) {
    if (frame == 0) {
      r[2]->setEnabled(true);   // started before: called this frame, after a
      r[1]->setEnabled(false);  // not called this frame
    }
  };
  r[2]->onUpdate = [&](Recorder&) {
    if (frame == 1) r[1]->setEnabled(true);  // b's turn has passed: called from the next frame
  };
  const std::vector<std::vector<std::string>> expected = {
      {"a.update", "c.update"}, {"a.update", "c.update"}, {"a.update", "b.update", "c.update"}};
  for (frame = 0; frame < 3; ++frame) {
    j.clear();
    e.frame(0.f);
    EXPECT_EQ(only(j, ".update"), expected[static_cast<std::size_t>(frame)]) << "frame " << frame;
  }
}

TEST(EngineLifecycle, AwakeWaitsForFirstActivation) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
  GameObject& o = e.createObject("o");
  o.setActive(false);
  o.addComponent<Recorder>(&j, "o");
  e.frame(0.f);
  EXPECT_TRUE(j.empty());
  o.setActive(true);
  e.frame(0.f);
  EXPECT_EQ(j, (std::vector<std::string>{"o.awake", "o.onEnable", "o.start", "o.update", "o.lateUpdate"}));
}

TEST(EngineLifecycle, DestroyInsideCallbacksIsDeferredAndCascades) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  GameObject& bChild = e.createObject("bChild", &b.transform());
  bChild.addComponent<Recorder>(&j, "bChild");
  auto* ra = a.addComponent<Recorder>(&j, "a");
  b.addComponent<Recorder>(&j, "b")->onUpdate = [&](Recorder&) { e.destroy(&a); };
  ra->onUpdate = [&](Recorder& self) {
    // a's update runs before b's in creation order; it destroys b (and with it bChild) and itself goes later.
    (void)self;
    e.destroy(&b);
  };
  e.frame(0.f);
  EXPECT_EQ(only(j, ".update"), (std::vector<std::string>{"a.update"})) << "destroyed objects get no more calls";
  EXPECT_EQ(only(j, ".onDestroy"), (std::vector<std::string>{"b.onDestroy", "bChild.onDestroy"}));
  EXPECT_NE(e.find("a"), nullptr);
  EXPECT_EQ(e.find("b"), nullptr);
  EXPECT_EQ(e.activeScene().objects().size(), 1u);
}

TEST(EngineLifecycle, FixedStepsFollowTheAccumulatorUpToFive) {
  struct Case {
    float frame;
    float timeScale;
    int frames;
    int expectedSteps;
  };
  for (const Case& c : {Case{0.02f, 1.f, 10, 10}, Case{0.01f, 1.f, 10, 5}, Case{0.05f, 1.f, 2, 5},
                        Case{0.3f, 1.f, 1, 5}, Case{0.02f, 0.f, 10, 0}, Case{0.02f, 0.5f, 10, 5}}) {
    std::vector<std::string> j;
    Engine e;
    e.createObject("o").addComponent<Recorder>(&j, "o");
    e.time().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) e.frame(c.frame);
    EXPECT_EQ(static_cast<int>(only(j, ".fixedUpdate").size()), c.expectedSteps)
        << "frame " << c.frame << " scale " << c.timeScale;
  }
}

TEST(EngineLifecycle, GetComponentSeesComponentsAddedAndDestroyedAfterItWasAsked) {
  std::vector<std::string> j;
  Engine e;
  GameObject& o = e.createObject("a");
  EXPECT_EQ(o.getComponent<Wheel>(), nullptr);
  EXPECT_EQ(o.getComponent<Component>(), nullptr);
  Wheel* first = o.addComponent<Wheel>();
  first->journal = &j;
  EXPECT_EQ(o.getComponent<Wheel>(), first) << "a component added after a miss";
  EXPECT_EQ(o.getComponent<Component>(), first) << "asked for by its base";
  Card* card = o.addComponent<Card>();
  card->journal = &j;
  Wheel* second = o.addComponent<Wheel>();
  second->journal = &j;
  // More types asked for than are remembered: every answer stays right.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o.getComponent<Wheel>(), first);
    EXPECT_EQ(o.getComponent<Card>(), card);
    EXPECT_EQ(o.getComponent<Second>(), nullptr);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.getComponent<Component>(), first);
  }
  e.destroy(first);
  EXPECT_EQ(o.getComponent<Wheel>(), first) << "destroy waits for the end of the frame";
  e.frame(0.f);
  EXPECT_EQ(o.getComponent<Wheel>(), second) << "the next of its type once it is gone";
  EXPECT_EQ(o.getComponent<Component>(), card);
  e.destroy(card);
  e.frame(0.f);
  EXPECT_EQ(o.getComponent<Card>(), nullptr);
}

TEST(EngineLifecycle, FindByNamePathAndTag) {
  Engine e;
  GameObject& root = e.createObject("Root");
  GameObject& arm = e.createObject("Arm", &root.transform());
  GameObject& hand = e.createObject("Hand", &arm.transform());
  hand.setTag("Player");
  EXPECT_EQ(e.find("Hand"), &hand);
  EXPECT_EQ(e.find("Root/Arm/Hand"), &hand);
  EXPECT_EQ(e.find("/Root"), &root);
  EXPECT_EQ(e.find("/Arm"), nullptr) << "a leading slash asks for a root";
  EXPECT_EQ(e.find("Root/Leg"), nullptr);
  EXPECT_EQ(e.findWithTag("Player"), &hand);
  EXPECT_EQ(root.transform().find("Arm/Hand"), &hand.transform());
  // Below a transform by name at any depth: depth first, so the arm's hand comes before a later sibling's.
  GameObject& laterHand = e.createObject("Hand", &root.transform());
  EXPECT_EQ(root.transform().findDescendant("Hand"), &hand.transform());
  EXPECT_EQ(arm.transform().findDescendant("Arm"), nullptr) << "only below, never itself";
  EXPECT_EQ(root.transform().findDescendant("Leg"), nullptr);
  laterHand.setActive(false);  // out of the way of the active-only lookups below
  arm.setActive(false);
  EXPECT_EQ(e.find("Hand"), nullptr) << "find sees active objects only";
}

TEST(EngineLifecycle, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  struct Holder : Behaviour<Holder> {
    Transform* inner = nullptr;
    GameObject* outer = nullptr;
    int value = 0;
    bool awokeWithInner = false;
    void awake() override { awokeWithInner = inner != nullptr; }
  };
  Engine e;
  GameObject& outside = e.createObject("Outside");
  GameObject& bike = e.createObject("Bike");
  bike.transform().setPosition({1.f, 2.f, 3.f});
  GameObject& wheel = e.createObject("Wheel", &bike.transform());
  wheel.setLayer(9);
  auto* h = bike.addComponent<Holder>();
  h->inner = &wheel.transform();
  h->outer = &outside;
  h->value = 7;
  h->registerReference(h->inner);
  h->registerReference(h->outer);

  GameObject* copy = e.instantiate(bike);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Bike(Clone)");
  EXPECT_EQ(copy->transform().position(), (Vector3{1.f, 2.f, 3.f}));
  auto* hc = copy->getComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  Transform* copiedWheel = copy->transform().find("Wheel");
  ASSERT_NE(copiedWheel, nullptr);
  EXPECT_EQ(copiedWheel->gameObject().layer(), 9);
  EXPECT_EQ(hc->inner, copiedWheel) << "a reference inside the tree points into the copy";
  EXPECT_EQ(hc->outer, &outside) << "a reference outside the tree is kept";
  EXPECT_EQ(hc->value, 7);
  EXPECT_TRUE(hc->awokeWithInner) << "references are set before awake";
}

}  // namespace
