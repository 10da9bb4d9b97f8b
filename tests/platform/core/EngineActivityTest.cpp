// Switching objects on and off: every object of the subtree hears it, parents first, and a small object (a pooled
// car or coin, switched every few seconds) does it without touching the heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "support/AllocationCounter.h"

namespace rv {
namespace {

// A counter that records nothing, so that the journal's own strings stay out of the heap count.
class Toggled : public Behaviour<Toggled> {
 public:
  void onEnable() override { ++enabled; }
  void onDisable() override { ++disabled; }
  void update() override {}
  int enabled = 0, disabled = 0;
};

TEST(EngineActivity, ASmallObjectSwitchesOnAndOffWithoutAllocating) {
  Engine engine;
  GameObject& car = engine.createObject("car");
  Toggled* body = car.addComponent<Toggled>();
  std::vector<Toggled*> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(engine.createObject("part", &car.transform()).addComponent<Toggled>());
  engine.frame(0.02f);
  car.setActive(false);  // the first round may size the engine's lists
  car.setActive(true);
  engine.frame(0.02f);
  const long long before = test::allocationCount();
  for (int i = 0; i < 50; ++i) {
    car.setActive(false);
    car.setActive(true);
    engine.frame(0.02f);
  }
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_EQ(body->enabled, 52);
  for (const Toggled* p : parts) EXPECT_EQ(p->disabled, 51);
}

TEST(EngineActivity, ALargeSubtreeReachesEveryObjectParentsFirst) {
  // The journal outlives the engine: tearing the scene down still disables every recorder.
  std::vector<std::string> journal;
  Engine engine;
  GameObject& root = engine.createObject("root");
  root.addComponent<test::Recorder>(&journal, "root");
  // A chain of 10 and 30 leaves under its end: 41 objects, more than a small change holds.
  Transform* at = &root.transform();
  for (int i = 0; i < 10; ++i) {
    GameObject& link = engine.createObject("link", at);
    link.addComponent<test::Recorder>(&journal, "link" + std::to_string(i));
    at = &link.transform();
  }
  for (int i = 0; i < 30; ++i)
    engine.createObject("leaf", at).addComponent<test::Recorder>(&journal, "leaf" + std::to_string(i));
  engine.frame(0.02f);
  journal.clear();
  root.setActive(false);
  root.setActive(true);
  const std::vector<std::string> off = test::only(journal, ".onDisable"), on = test::only(journal, ".onEnable");
  ASSERT_EQ(off.size(), 41u);
  ASSERT_EQ(on.size(), 41u);
  EXPECT_EQ(on.front(), "root.onEnable");
  EXPECT_EQ(on[10], "link9.onEnable");
  EXPECT_EQ(on.back(), "leaf29.onEnable");
  EXPECT_EQ(off[5], "link4.onDisable");
}

}  // namespace
}  // namespace rv
