// The loaded scene's progress overlay: it counts on from where the loading screen stopped, one percent a frame,
// hands over to the scene's entry once, and carries the race's hint; the home page does without it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "loading/SceneEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace rivora {
namespace {

// The scene's own start as the overlay sees it: it counts the hand-overs.
struct EntryStandIn : SceneEntry {
  int handOvers = 0;
  int skips = 0;
  void autoContinue() override { ++handOvers; }
  void overlaySkipped() override { ++skips; }
};

class FakeLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    GlobalData::gameState = GameState::QuickStart;
    Loading::nextLevelName = "Racing";
    Loading::progress = 0;
    Loading::hasGet100 = false;
  }
  void TearDown() override {
    if (SceneEntry::current == &entry) SceneEntry::current = nullptr;
    GlobalData::reset();
    Loading::nextLevelName.clear();
    Loading::progress = 0;
    Loading::hasGet100 = false;
  }
  /// The overlay with its four widgets, as its panel has them.
  FakeLoading& overlay() {
    rv::GameObject& o = engine.createObject("FakeLoading");
    progressLabel = o.addComponent<rv::UILabel>();
    rv::GameObject& spinner = engine.createObject("circleSprite", &o.transform());
    fill = spinner.addComponent<rv::UISprite>();
    hint = engine.createObject("description", &o.transform()).addComponent<rv::UILabel>();
    hint->text = "scene text";
    track = engine.createObject("currentTrack", &o.transform()).addComponent<rv::UILabel>();
    FakeLoading* f = o.addComponent<FakeLoading>();
    f->progressTXT = progressLabel;
    f->circleSprite = fill;
    f->description = hint;
    f->currentTrack = track;
    return *f;
  }
  void frame() { engine.frame(0.02f); }

  rv::Engine engine;
  EntryStandIn entry;
  rv::UILabel* progressLabel = nullptr;
  rv::UISprite* fill = nullptr;
  rv::UILabel* hint = nullptr;
  rv::UILabel* track = nullptr;
};

TEST_F(FakeLoadingTest, CountsOnFromTheLoadingScreensLastProgressAndHandsOverToTheScenesEntryOnce) {
  SceneEntry::current = &entry;
  Loading::progress = 93;
  overlay();
  for (int expected = 94; expected <= 100; ++expected) {
    frame();
    ASSERT_NE(FakeLoading::instance, nullptr) << "still up at " << expected << "%";
    EXPECT_EQ(Loading::progress, expected);
    EXPECT_EQ(progressLabel->text, std::to_string(expected) + "%");
    EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(expected) / 100.f);
    EXPECT_FALSE(Loading::hasGet100);
    EXPECT_EQ(entry.handOvers, 0);
  }
  frame();  // past 100: held at 100, handed over, gone
  EXPECT_EQ(Loading::progress, 100);
  EXPECT_TRUE(Loading::hasGet100);
  EXPECT_EQ(FakeLoading::instance, nullptr);
  EXPECT_EQ(engine.find("FakeLoading"), nullptr) << "the overlay destroys itself";
  EXPECT_EQ(entry.handOvers, 1);
  for (int i = 0; i < 110; ++i) frame();
  EXPECT_EQ(entry.handOvers, 1) << "nothing asks again";
  EXPECT_EQ(Loading::progress, 100);
}

TEST_F(FakeLoadingTest, ASceneWithoutAnEntryJustLosesItsOverlay) {
  Loading::progress = 99;
  overlay();
  frame();
  frame();
  EXPECT_TRUE(Loading::hasGet100);
  EXPECT_EQ(FakeLoading::instance, nullptr);
  EXPECT_EQ(engine.find("FakeLoading"), nullptr);
}

TEST_F(FakeLoadingTest, ShowsTheRuleOfACareerRaceButNoHintOnTheWayToTheMenuOrBeforeAQuickRace) {
  struct Case {
    const char* next;
    RaceType raceType;
    PlayMethod method;
    bool shown;
    const char* text;
  };
  const Case cases[] = {
      {"Racing", RaceType::Normal, PlayMethod::KnockOut, true, "Make sure you are not the last one at then end of timing"},
      {"Racing", RaceType::Normal, PlayMethod::Null, true, "scene text"},
      {"Racing", RaceType::QuickRace, PlayMethod::Normal, false, nullptr},
      {"MainMenu", RaceType::Normal, PlayMethod::Normal, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.next) + (c.raceType == RaceType::Normal ? " career " : " quick ") +
                 playMethodName(c.method));
    Loading::nextLevelName = c.next;
    Loading::hasGet100 = true;  // keeps the overlay up
    GlobalData::currentRaceType = c.raceType;
    GlobalData::currentPlayMethod = c.method;
    FakeLoading& f = overlay();
    frame();
    EXPECT_EQ(hint->gameObject().activeSelf(), c.shown);
    if (c.text) {
      EXPECT_EQ(hint->text, c.text);
    }
    EXPECT_FALSE(track->gameObject().activeSelf()) << "the overlay never shows the track name";
    engine.destroy(&f.gameObject());
    frame();
  }
}

TEST_F(FakeLoadingTest, TheHomePageRemovesTheOverlayAtOnceAndTellsTheEntryOnceInsteadOfHandingOver) {
  SceneEntry::current = &entry;
  for (const GameState s : {GameState::Null, GameState::HomePage}) {
    SCOPED_TRACE(static_cast<int>(s));
    entry.skips = 0;
    GlobalData::gameState = s;
    overlay();
    frame();
    EXPECT_EQ(FakeLoading::instance, nullptr);
    EXPECT_EQ(engine.find("FakeLoading"), nullptr);
    EXPECT_EQ(Loading::progress, 0) << "nothing counted";
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(entry.skips, 1);
    EXPECT_EQ(entry.handOvers, 0);
  }
}

TEST_F(FakeLoadingTest, AnyOtherStateKeepsTheOverlayWithoutTellingTheEntryItWasSkipped) {
  SceneEntry::current = &entry;
  for (const GameState s : {GameState::CareerUI, GameState::QuickStart, GameState::SelectMoto}) {
    SCOPED_TRACE(static_cast<int>(s));
    GlobalData::gameState = s;
    Loading::progress = 0;
    Loading::hasGet100 = false;
    entry.handOvers = 0;
    overlay();
    frame();
    EXPECT_NE(FakeLoading::instance, nullptr);
    EXPECT_EQ(entry.skips, 0);
    for (int i = 0; i < 101; ++i) frame();
    EXPECT_EQ(entry.handOvers, 1);
    EXPECT_EQ(FakeLoading::instance, nullptr);
  }
}

}  // namespace
}  // namespace rivora
