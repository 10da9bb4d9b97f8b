#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"

using namespace rv;
using rv::test::FunctionScene;

namespace {

void registerScenes(Engine& e, int* builds, int prepareSteps = 0) {
  for (const char* name : {"A", "B"})
    e.registerScene(name, [=] {
      return std::make_unique<FunctionScene>(
          [=](Engine& eng) {
            ++*builds;
            eng.createObject(std::string("in") + name);
          },
          prepareSteps);
    });
}

TEST(SceneLoad, KeepsOnlyPersistentObjectsAndResetsSceneTime) {
  Engine e;
  int builds = 0;
  registerScenes(e, &builds);
  ASSERT_TRUE(e.loadSceneNow("A"));
  GameObject& keeper = e.createObject("keeper");
  e.createObject("child", &keeper.transform());
  e.dontDestroyOnLoad(keeper);
  e.createObject("temp");
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_GT(e.time().time, 0.0);

  e.loadScene("B");
  EXPECT_NE(e.find("temp"), nullptr) << "the load waits for the end of the frame";
  e.frame(0.02f);
  EXPECT_EQ(e.activeScene().name(), "B");
  EXPECT_EQ(e.find("temp"), nullptr);
  EXPECT_EQ(e.find("inA"), nullptr);
  EXPECT_NE(e.find("inB"), nullptr);
  EXPECT_NE(e.find("keeper/child"), nullptr);
  EXPECT_EQ(e.time().time, 0.0);
  EXPECT_GT(e.time().realtimeSinceStartup, 0.0);
}

TEST(SceneLoad, SeveralRequestsInOneFrameLoadOnceAndTheLastWins) {
  Engine e;
  int builds = 0;
  registerScenes(e, &builds);
  e.loadScene("A");
  e.loadScene("B");
  e.frame(0.02f);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(e.activeScene().name(), "B");
  e.reloadScene();
  e.frame(0.02f);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(e.activeScene().name(), "B");
}

TEST(SceneLoad, UnknownSceneIsReportedAndNothingChanges) {
  Engine e;
  int builds = 0;
  registerScenes(e, &builds);
  ASSERT_TRUE(e.loadSceneNow("A"));
  LogCapture log;
  e.loadScene("Nowhere");
  auto op = e.loadSceneAsync("Nowhere");
  e.frame(0.02f);
  EXPECT_EQ(e.activeScene().name(), "A");
  EXPECT_TRUE(op->cancelled);
  EXPECT_EQ(log.countContaining("Nowhere"), 2);
}

TEST(SceneLoad, AsyncProgressRisesOverSeveralFramesToOne) {
  Engine e;
  int builds = 0;
  registerScenes(e, &builds, 3);
  ASSERT_TRUE(e.loadSceneNow("A"));
  auto op = e.loadSceneAsync("B");
  std::vector<float> progress;
  for (int i = 0; i < 10 && !op->isDone; ++i) {
    e.frame(0.02f);
    progress.push_back(op->progress);
    if (!op->isDone) {
      EXPECT_EQ(e.activeScene().name(), "A");
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->cancelled);
  EXPECT_EQ(e.activeScene().name(), "B");
  EXPECT_GE(progress.size(), 4u);
  EXPECT_EQ(progress.back(), 1.f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_GT(progress.front(), 0.f);
  EXPECT_LT(progress.front(), 1.f);
}

/// A scene that writes down what the engine asks of it.
class JournalScene : public SceneSource {
 public:
  explicit JournalScene(std::vector<std::string>& journal) : journal_(journal) {}
  int prepareSteps() override {
    journal_.push_back("steps?");
    return 3;
  }
  bool prepare(int step) override {
    journal_.push_back("prepare " + std::to_string(step));
    return true;
  }
  bool build(Engine&) override {
    journal_.push_back("build");
    return true;
  }

 private:
  std::vector<std::string>& journal_;
};

TEST(SceneLoad, EveryWayOfLoadingAsksTheStepsOnceAndPreparesEachInOrderBeforeBuilding) {
  enum class Way { Now, AtTheEndOfTheFrame, InTheBackground };
  for (Way way : {Way::Now, Way::AtTheEndOfTheFrame, Way::InTheBackground}) {
    SCOPED_TRACE(static_cast<int>(way));
    Engine e;
    std::vector<std::string> journal;
    e.registerScene("J", [&] { return std::make_unique<JournalScene>(journal); });
    if (way == Way::Now) {
      ASSERT_TRUE(e.loadSceneNow("J"));
    } else if (way == Way::AtTheEndOfTheFrame) {
      e.loadScene("J");
    } else {
      e.loadSceneAsync("J");
    }
    for (int i = 0; i < 10 && e.activeScene().name() != "J"; ++i) e.frame(0.02f);
    EXPECT_EQ(e.activeScene().name(), "J");
    EXPECT_EQ(journal, (std::vector<std::string>{"steps?", "prepare 0", "prepare 1", "prepare 2", "build"}));
  }
}

TEST(SceneLoad, ALaterRequestCancelsAnAsyncLoadInFlight) {
  Engine e;
  int builds = 0;
  registerScenes(e, &builds, 3);
  auto op = e.loadSceneAsync("A");
  e.frame(0.02f);
  e.loadScene("B");
  e.frame(0.02f);
  EXPECT_TRUE(op->cancelled);
  EXPECT_EQ(e.activeScene().name(), "B");
  EXPECT_EQ(builds, 1);
}

}  // namespace
