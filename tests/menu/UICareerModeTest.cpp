// The career map from its shipped panel: the 67 cards, the level it opens on, ranks and cups, the unlock
// animation after a race that unlocked a level, and the choice of a level.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/PlayMethod.h"
#include "core/TrackData.h"
#include "menu/UICareerMode.h"
#include "menu/UILevelItem.h"
#include "menu/UIPublic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Exercises the career map inside the running menu. Tests write level unlocks and ranks to the
// saved data, then enter the career state, which builds one card per level, and inspect the cards
// through the screen's static instance. The map needs a few frames after that change: until then
// the scroll view is off and the cups are not in their final state. Choosing a level goes through
// selectTrack, which records the choice in GlobalData and moves the game on to the garage.
class UICareerModeTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  /// Unlocks exactly the given level numbers.
  static void unlockOnly(std::initializer_list<int> levels) {
    // Locks every level first so that no unlock from the save survives. Level numbers start at 1
    // and cards at 0, so level n is card n - 1.
    for (int n = 1; n <= GameData::countLevel; ++n) GameData::setIsLevelUnlock(n, false);
    for (int n : levels) GameData::setIsLevelUnlock(n, true);
  }
  /// Opens the map and lets it settle (centred, scroll view back on).
  UICareerMode& openMap() {
    // The map is read from the instance after the change of state, so a test that comes back to it
    // should take a new reference.
    menu().setState(GameState::CareerUI);
    frames(5);
    EXPECT_NE(UICareerMode::instance, nullptr);
    return *UICareerMode::instance;
  }
  // A null pointer counts as off, and so does an object that is active itself but sits under an
  // inactive parent.
  static bool on(const rv::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool on(const rv::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static UILevelItem& card(int i) { return *UICareerMode::instance->levelItem.at(static_cast<std::size_t>(i)); }
};

TEST_F(UICareerModeTest, BuildsOneNamedCardPerLevelFromTheLevelTable) {
  unlockOnly({1, 2});
  UICareerMode& map = openMap();
  ASSERT_EQ(map.getLevelCount(), 67);
  ASSERT_EQ(map.levelItem.size(), 67u);
  ASSERT_EQ(map.grid->childCount(), 67) << "no card left over from the template or an earlier build";
  // Samples both ends of the list and two cards between them.
  for (const int i : {0, 8, 41, 66}) {
    SCOPED_TRACE(i);
    const LevelStruct& level = LevelData::levels[static_cast<std::size_t>(i)];
    UILevelItem& c = card(i);
    char name[16];
    // The two names count differently: the card's is padded and starts at 1, the button's is plain
    // and starts at 0. Card 8 is item09 and holds btTrack8.
    std::snprintf(name, sizeof name, "item%02d", i + 1);
    EXPECT_EQ(c.gameObject().name(), name);
    EXPECT_EQ(c.btTrack->gameObject().name(), "btTrack" + std::to_string(i));
    EXPECT_EQ(c.levelID->text, std::to_string(level.levelID));
    EXPECT_EQ(c.cityName->text, TrackData::trackName.at(static_cast<std::size_t>(level.trackID)));
    // Race types start at 1 and the icon names at 0, hence the subtraction; the track ID above
    // indexes its names directly.
    EXPECT_EQ(c.raceLabel->text, map.raceIconName.at(static_cast<std::size_t>(level.raceType - 1)));
    EXPECT_FLOAT_EQ(c.raceIcon->width, 63.f);
    EXPECT_FLOAT_EQ(c.raceIcon->height, 49.f);
    const bool open = i < 2;
    EXPECT_EQ(c.btTrack->isEnabled(), open);
    EXPECT_EQ(on(c.lockIcon), !open);
  }
}

TEST_F(UICareerModeTest, OpensOnTheLastUnlockedLevelBeforeTheFirstGapKeptOffTheEnds) {
  struct Case {
    const char* what;
    std::initializer_list<int> unlocked;
    int lastUnlockIndex, centred;
  };
  // Level 7 does not count in the second case: the search stops at locked level 6, leaving level
  // 5, which is index 4. In the first case index 0 is moved to 1, because the first card is never
  // centred.
  for (const Case& c : {Case{"level 1 only", {1}, 0, 1}, Case{"1..5 and 7: the gap ends the search", {1, 2, 3, 4, 5, 7}, 4, 4},
                        Case{"1..10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9, 9}}) {
    SCOPED_TRACE(c.what);
    unlockOnly(c.unlocked);
    // Leaving for the home page makes each case enter the career state anew with its own unlocks.
    menu().setState(GameState::HomePage);
    UICareerMode& map = openMap();
    EXPECT_EQ(map.lastUnlockIndex, c.lastUnlockIndex);
    EXPECT_EQ(map.getCurrentCenterLevel(), &card(c.centred).transform());
    EXPECT_EQ(map.uiGridCenter->centeredObject(), &card(c.centred).transform());
    EXPECT_TRUE(map.scrollView->activeSelf()) << "the scroll view is back after two frames";
  }
  for (int n = 1; n <= GameData::countLevel; ++n) GameData::setIsLevelUnlock(n, true);
  EXPECT_EQ(UICareerMode::getLastUnlockLevelindex(), 66);
  // The map is already open and is not reopened here, so its field is set by hand to test the
  // upper limit: 66 is pulled back to 65.
  UICareerMode::instance->lastUnlockIndex = 66;
  EXPECT_EQ(UICareerMode::instance->getCurrentCenterLevel(), &card(65).transform()) << "never the last card";
}

TEST_F(UICareerModeTest, RanksShowTheirPlaceAndOnceTheMapSettlesOnlyGoldCupsStay) {
  unlockOnly({1, 2, 3, 4});
  GameData::setLevelRank(1, 1);
  GameData::setLevelRank(2, 2);
  GameData::setLevelRank(3, 5);
  GameData::setLevelRank(4, 7);  // never finished
  menu().setState(GameState::CareerUI);
  ASSERT_NE(UICareerMode::instance, nullptr);
  // Looked at before any frame has passed, since settling takes the cup of rank 2 away again.
  EXPECT_TRUE(on(card(1).cup)) << "a silver cup while the map builds";
  frames(5);
  struct Case {
    int card;
    bool rank;
    const char* text;
    bool cup;
  };
  // Cards 0 to 3 are levels 1 to 4. Only rank 1 keeps its cup, and rank 7 shows no place at all.
  for (const Case c : {Case{0, true, "1st", true}, Case{1, true, "2nd", false}, Case{2, true, "5th", false},
                       Case{3, false, "", false}}) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(on(card(c.card).rankObj), c.rank);
    if (c.rank) {
      EXPECT_EQ(card(c.card).rankNum->text, c.text);
    }
    EXPECT_EQ(on(card(c.card).cup), c.cup);
  }
}

TEST_F(UICareerModeTest, TheUnlockAnimationPlaysOnceWithTheControlsOffUntilItIsDone) {
  unlockOnly({1, 2, 3});
  GlobalData::unlockNextLevelSuccess = true;  // the last race opened level 3
  menu().setState(GameState::CareerUI);
  ASSERT_NE(UICareerMode::instance, nullptr);
  UICareerMode& map = *UICareerMode::instance;
  // Stops on the very frame the animation begins, because the frame counts further down are
  // measured from there.
  for (int i = 0; i < 10 && !map.isUnlockLevel; ++i) frames(1);  // the map settles first
  UILevelItem& opened = card(2);
  EXPECT_FALSE(GlobalData::unlockNextLevelSuccess) << "consumed";
  EXPECT_TRUE(map.isUnlockLevel);
  EXPECT_TRUE(on(opened.lockIcon)) << "the newly opened card starts locked";
  EXPECT_FALSE(opened.btTrack->isEnabled());
  EXPECT_FALSE(card(0).btTrack->isEnabled()) << "every card is off meanwhile";
  EXPECT_FALSE(map.thisScrollView->enabled());
  ASSERT_NE(UIPublic::instance, nullptr);
  EXPECT_FALSE(UIPublic::instance->btBack->isEnabled()) << "and the top bar";
  // 0.2 s at 5 a second fills the glare; then the lock springs open.
  frames(9);
  // The two checks bracket the moment the glare is full: after nine frames it is still short of 1,
  // two frames later the lock has opened.
  EXPECT_LT(opened.unlockGlare->fillAmount, 1.f);
  EXPECT_FALSE(on(opened.unlockUp));
  frames(2);
  // This flag covers the filling of the glare only. The controls come back later, so it cannot be
  // used to tell whether they are on.
  EXPECT_FALSE(map.isUnlockLevel);
  EXPECT_TRUE(on(opened.unlockUp));
  EXPECT_TRUE(opened.unlockUp->getComponent<rv::UIAnimation>()->isPlaying(UILevelItem::unlockAnimation));
  EXPECT_FALSE(on(opened.unlockDown));
  EXPECT_FALSE(opened.btTrack->isEnabled()) << "the controls wait half a second";
  // Just over the half second for which the controls stay off.
  run(0.52f);
  EXPECT_FALSE(on(opened.lockIcon));
  EXPECT_TRUE(opened.btTrack->isEnabled());
  EXPECT_TRUE(card(0).btTrack->isEnabled());
  // Controls are restored by each level's own state and not all switched on; level 4 was never
  // unlocked.
  EXPECT_FALSE(card(3).btTrack->isEnabled()) << "a locked level stays off";
  EXPECT_TRUE(map.thisScrollView->enabled());
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
  // A second visit plays nothing.
  menu().setState(GameState::HomePage);
  // The request flag was cleared on the first visit, so the card now opens unlocked from the
  // start.
  openMap();
  EXPECT_FALSE(UICareerMode::instance->isUnlockLevel);
  EXPECT_FALSE(on(card(2).lockIcon));
}

TEST_F(UICareerModeTest, ChoosingALevelRecordsItAndOpensTheGarage) {
  unlockOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  UICareerMode& map = openMap();
  // A level on a track that is saved as current (0..8) and one that is not.
  int saved = -1, unsaved = -1;
  for (int i = 0; i < 20; ++i) {
    const int track = LevelData::levels[static_cast<std::size_t>(i)].trackID;
    // The current track is passed over, otherwise the saved ID would be the same before and after
    // the choice.
    if (track <= 8 && saved < 0 && track != GameData::currentTrack) saved = i;
    if (track > 8 && unsaved < 0) unsaved = i;
  }
  // Only the saved kind is required. If none of the first 20 levels lies on a track above 8,
  // unsaved stays -1 and is skipped.
  ASSERT_GE(saved, 0);
  for (const int i : {saved, unsaved}) {
    if (i < 0) continue;
    SCOPED_TRACE(i);
    const LevelStruct level = LevelData::levels[static_cast<std::size_t>(i)];
    const int savedBefore = GameData::readCurrentTrackID();
    // The previous pass left the state at SelectMoto, so it is put back for the check below to
    // mean something.
    GlobalData::gameState = GameState::CareerUI;
    map.selectTrack(map.btSelectTrack[static_cast<std::size_t>(i)]->gameObject());
    EXPECT_EQ(GlobalData::currentLevel, level);
    EXPECT_EQ(GlobalData::currentTrackID, level.trackID);
    EXPECT_EQ(GlobalData::currentPlayMethod, static_cast<PlayMethod>(level.raceType));
    EXPECT_EQ(GlobalData::gameState, GameState::SelectMoto);
    // A track ID above 8 becomes current for this race only, and the saved one must stay as it was
    // before the call.
    EXPECT_EQ(GameData::readCurrentTrackID(), level.trackID <= 8 ? level.trackID : savedBefore);
    // Once the instance is gone, map refers to a closed screen and must not be used for another
    // pass.
    if (!UICareerMode::instance) break;  // the garage's screen took its place
  }
}

TEST_F(UICareerModeTest, AClickOnNoCardChangesNothing) {
  UICareerMode& map = openMap();
  // A copy, so the comparison below is with the values from before the call.
  const LevelStruct before = GlobalData::currentLevel;
  // The name follows the pattern of the card buttons, but its number lies beyond the 67 cards and
  // the object belongs to none of them.
  rv::GameObject& stranger = engine().createObject("btTrack99");
  map.selectTrack(stranger);
  EXPECT_EQ(GlobalData::currentLevel, before);
  EXPECT_EQ(GlobalData::gameState, GameState::CareerUI);
}

}  // namespace
}  // namespace rivora
