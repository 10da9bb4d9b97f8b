// The quick race list from its shipped panel: one button per track, each starting a one-lap race at once.
#include <gtest/gtest.h>

#include <set>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/PlayMethod.h"
#include "core/RaceType.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "menu/UIHomePage.h"
#include "menu/UIQuickStart.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Reaches the track list the way a player does, through the home page's quick game button, which
// matters because that button also sets the race type checked later. Each track button carries its
// number in its object's name, and trackIndexOf turns that name into an index, so the tests find
// buttons by track and not by position.
class UIQuickStartTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    click(UIHomePage::instance->btQuickGame);
    list = UIQuickStart::instance;
    ASSERT_NE(list, nullptr);
  }
  // Walks the list and compares parsed names, so the order of btnTrack does not matter; gives
  // nullptr when no button has the track.
  rv::UIButton* button(int track) const {
    for (rv::UIButton* b : list->btnTrack)
      if (UIQuickStart::trackIndexOf(b->gameObject()) == track) return b;
    return nullptr;
  }
  UIQuickStart* list = nullptr;
};

TEST_F(UIQuickStartTest, OffersEveryTrackOnce) {
  std::set<int> tracks;
  // The set drops duplicates. As many distinct numbers as tracks, the lowest 0 and the highest
  // trackCount - 1, leave no room for a gap or a repeat.
  for (rv::UIButton* b : list->btnTrack) tracks.insert(UIQuickStart::trackIndexOf(b->gameObject()));
  EXPECT_EQ(list->btnTrack.size(), static_cast<std::size_t>(TrackData::trackCount));
  EXPECT_EQ(tracks.size(), static_cast<std::size_t>(TrackData::trackCount));
  EXPECT_EQ(*tracks.begin(), 0);
  EXPECT_EQ(*tracks.rbegin(), TrackData::trackCount - 1);
}

TEST_F(UIQuickStartTest, ATrackStartsAOneLapRaceThroughTheLoadingScreenKeepingTheSavedTrackBeyondEight) {
  struct Case {
    int track;
    int savedBefore, savedAfter;
  };
  // Tracks 12 and 17 leave the saved number alone while 5 and 0 replace it; 0 shows that the first
  // track is not mistaken for no track.
  for (const Case c : {Case{12, 3, 3}, Case{5, 3, 5}, Case{17, 5, 5}, Case{0, 5, 0}}) {
    SCOPED_TRACE(c.track);
    GameData::setCurrentTrackID(c.savedBefore);
    // Four laps and KnockOut are wrong on purpose, so that the one lap and Normal found below can
    // only come from the click.
    GlobalData::laps = 4;
    GlobalData::currentPlayMethod = PlayMethod::KnockOut;
    Loading::nextLevelName.clear();
    ApiAds::clearCalls();
    click(button(c.track));
    EXPECT_EQ(GlobalData::currentTrackID, c.track);
    EXPECT_EQ(GlobalData::laps, 1);
    EXPECT_EQ(GlobalData::currentPlayMethod, PlayMethod::Normal);
    EXPECT_EQ(GlobalData::currentRaceType, RaceType::QuickRace) << "set by the home page's button";
    EXPECT_EQ(GameData::readCurrentTrackID(), c.savedAfter);
    EXPECT_EQ(Loading::nextLevelName, "Racing");
    EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 1) << "the loading screen's advert before a race";
    EXPECT_EQ(GlobalData::gameState, GameState::QuickStart) << "no garage";
  }
}

TEST_F(UIQuickStartTest, OnlyWholeTrackNumbersNameATrack) {
  struct Case {
    const char* name;
    int track;
  };
  // 17 and 18 lie on either side of the upper limit, and 3a catches a parser that stops at the
  // first letter and accepts the 3.
  for (const Case c : {Case{"0", 0}, Case{"17", 17}, Case{"18", -1}, Case{"-1", -1}, Case{"3a", -1}, Case{"", -1},
                       Case{"btTrack3", -1}}) {
    rv::GameObject& o = engine().createObject(c.name);
    EXPECT_EQ(UIQuickStart::trackIndexOf(o), c.track) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace rivora
