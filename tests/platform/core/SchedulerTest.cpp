#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace rv;

namespace {

struct Host : Behaviour<Host> {
  std::vector<std::string> log;
};

TEST(DelayedCalls, RunOnScaledTimeInDueOrderAndCancel) {
  Engine e;
  GameObject& o = e.createObject("o");
  Host* h = o.addComponent<Host>();
  h->invoke("late", 0.1f, [h] { h->log.push_back("late"); });
  h->invoke("early", 0.05f, [h] { h->log.push_back("early"); });
  h->invoke("cancelled", 0.05f, [h] { h->log.push_back("cancelled"); });
  h->invokeRepeating("tick", 0.02f, 0.04f, [h] { h->log.push_back("tick"); });
  EXPECT_TRUE(h->isInvoking("cancelled"));
  h->cancelInvoke("cancelled");
  EXPECT_FALSE(h->isInvoking("cancelled"));
  for (int i = 0; i < 6; ++i) e.frame(0.02f);  // t = 0.12
  EXPECT_EQ(h->log, (std::vector<std::string>{"tick", "early", "tick", "tick", "late"}));
  h->cancelInvoke();
  e.frame(0.1f);
  EXPECT_EQ(h->log.size(), 5u);
}

TEST(DelayedCalls, SurviveDisablingAndDeactivationButNotDestroy) {
  Engine e;
  GameObject& o = e.createObject("o");
  Host* h = o.addComponent<Host>();
  int calls = 0;
  h->invoke("a", 0.05f, [&] { ++calls; });
  h->setEnabled(false);
  o.setActive(false);
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_EQ(calls, 1);

  o.setActive(true);
  h->invoke("b", 0.05f, [&] { ++calls; });
  e.destroy(&o);
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_EQ(calls, 1) << "a destroyed component's calls die with it";
}

TEST(DelayedCalls, StallWhileTimeScaleIsZero) {
  Engine e;
  Host* h = e.createObject("o").addComponent<Host>();
  int calls = 0;
  h->invoke("a", 0.05f, [&] { ++calls; });
  e.time().timeScale = 0.f;
  for (int i = 0; i < 50; ++i) e.frame(0.02f);
  EXPECT_EQ(calls, 0);
  e.time().timeScale = 1.f;
  for (int i = 0; i < 3; ++i) e.frame(0.02f);
  EXPECT_EQ(calls, 1);
}

struct Steps : Behaviour<Steps> {
  std::vector<std::string> log;
  Routine waits() {
    log.push_back("begin");
    co_await nextFrame();
    log.push_back("frame");
    co_await waitSeconds(0.1f);
    log.push_back("scaled");
    co_await waitRealSeconds(0.1f);
    log.push_back("real");
    co_await endOfFrame();
    log.push_back("endOfFrame");
    co_await nextFixedStep();
    log.push_back("fixed");
  }
  Routine inner() {
    co_await nextFrame();
    log.push_back("inner");
  }
  Routine outer() {
    co_await inner();
    log.push_back("outer");
  }
  Routine once() {
    log.push_back("once");
    co_return;
  }
  Routine forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await nextFrame();
    }
  }
};

TEST(Routines, EveryWaitResumesWhereItShould) {
  Engine e;
  Steps* s = e.createObject("o").addComponent<Steps>();
  s->startRoutine(s->waits());
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin"})) << "a routine runs at once up to its first wait";
  e.frame(0.02f);
  EXPECT_EQ(s->log.back(), "frame");
  for (int i = 0; i < 4; ++i) e.frame(0.02f);  // 0.08 s since the scaled wait began
  EXPECT_EQ(s->log.back(), "frame");
  e.frame(0.02f);
  EXPECT_EQ(s->log.back(), "scaled");
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_EQ(s->log.back(), "endOfFrame") << "the real wait ended and the end-of-frame wait resumed that frame";
  e.frame(0.01f);  // no fixed step this frame
  EXPECT_EQ(s->log.back(), "endOfFrame");
  e.frame(0.01f);
  EXPECT_EQ(s->log.back(), "fixed");
  EXPECT_EQ(e.scheduler().routineCount(), 0);
}

TEST(Routines, UnderTimeScaleZeroScaledWaitsStallWhileRealWaitsAndFramesGoOn) {
  Engine e;
  e.time().timeScale = 0.f;
  struct Mixed : Behaviour<Mixed> {
    int frames = 0;
    bool scaled = false, real = false;
    Routine countFrames() {
      for (;;) {
        co_await nextFrame();
        ++frames;
      }
    }
    Routine scaledWait() {
      co_await waitSeconds(0.1f);
      scaled = true;
    }
    Routine realWait() {
      co_await waitRealSeconds(0.1f);
      real = true;
    }
  };
  Mixed* m = e.createObject("o").addComponent<Mixed>();
  m->startRoutine(m->countFrames());
  m->startRoutine(m->scaledWait());
  m->startRoutine(m->realWait());
  for (int i = 0; i < 10; ++i) e.frame(0.02f);
  EXPECT_EQ(m->frames, 10);
  EXPECT_TRUE(m->real);
  EXPECT_FALSE(m->scaled);
}

TEST(Routines, NestedRoutineFinishesBeforeItsCaller) {
  Engine e;
  Steps* s = e.createObject("o").addComponent<Steps>();
  s->startRoutine(s->outer());
  EXPECT_TRUE(s->log.empty());
  e.frame(0.02f);
  EXPECT_EQ(s->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Routines, OneThatEndsBeforeItsFirstWaitRunsAtOnceAndLeavesNoHandle) {
  Engine e;
  Steps* s = e.createObject("o").addComponent<Steps>();
  const RoutineHandle h = s->startRoutine(s->once());
  EXPECT_FALSE(h);
  EXPECT_EQ(s->log, (std::vector<std::string>{"once"}));
  EXPECT_EQ(e.scheduler().routineCount(), 0);
}

TEST(Routines, DieWithTheirObjectAndCanBeStopped) {
  struct Case {
    const char* what;
    std::function<void(Engine&, GameObject&, Steps&, RoutineHandle)> end;
  };
  const Case cases[] = {
      {"deactivated", [](Engine&, GameObject& o, Steps&, RoutineHandle) { o.setActive(false); }},
      {"destroyed", [](Engine& e, GameObject& o, Steps&, RoutineHandle) { e.destroy(&o); }},
      {"stopped", [](Engine&, GameObject&, Steps& s, RoutineHandle h) { s.stopRoutine(h); }},
      {"all stopped", [](Engine&, GameObject&, Steps& s, RoutineHandle) { s.stopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    Engine e;
    GameObject& o = e.createObject("o");
    Steps* s = o.addComponent<Steps>();
    int counter = 0;
    RoutineHandle h = s->startRoutine(s->forever(&counter));
    e.frame(0.02f);
    EXPECT_EQ(counter, 2) << c.what;
    c.end(e, o, *s, h);
    for (int i = 0; i < 3; ++i) e.frame(0.02f);
    EXPECT_EQ(counter, 2) << c.what;
    EXPECT_EQ(e.scheduler().routineCount(), 0) << c.what;
  }
}

TEST(Routines, DisablingTheComponentDoesNotStopThem) {
  Engine e;
  Steps* s = e.createObject("o").addComponent<Steps>();
  int counter = 0;
  s->startRoutine(s->forever(&counter));
  s->setEnabled(false);
  for (int i = 0; i < 3; ++i) e.frame(0.02f);
  EXPECT_EQ(counter, 4);
}

}  // namespace
