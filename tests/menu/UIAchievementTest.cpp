// The achievements screen from its shipped panel: each card's next step, the collect buttons, and the order of
// the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "platform/core/Engine.h"
#include "menu/UIAchievement.h"
#include "menu/UIPublic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Drives the achievements screen through the running menu. A test first writes saved step indices
// and counters, then calls open() and reads the widgets the screen filled in from them. Two
// indices decide a card's state: the next step to collect and the highest step reached. The reward
// can be collected while the reached index is not below the next one, and the card is complete
// once the next index equals the number of steps. The fixture starts from nothing reached, so a
// test sets only the achievements it cares about, and it must do so before open().
class UIAchievementTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    menu().setState(GameState::CareerUI);
    run(3.f);
    // Next step 0 with reached step -1 means nothing is collected and nothing waits, since -1 is
    // below 0. Writing this after the menu has run replaces whatever the save held by then.
    for (int a = 0; a < UIAchievement::count; ++a) {
      GameData::setNextAchievementGetIndex(a, 0);
      GameData::setCanGetAchievementIndex(a, -1);
    }
  }
  // Opens the screen by way of the menu, as the game does, and gives it two frames before looking.
  // ASSERT macros need a function returning void, so the checks in here are EXPECTs.
  UIAchievement& open() {
    menu().showAchievement();
    frames(2);
    EXPECT_NE(UIAchievement::instance, nullptr);
    UIAchievement& u = *UIAchievement::instance;
    for (int a = 0; a < UIAchievement::count; ++a) {
      const auto k = static_cast<std::size_t>(a);
      EXPECT_TRUE(u.btGetBonus[k] && u.bonusValueTXT[k] && u.description[k] && u.progressTXT[k] && u.lockIcon[k] &&
                  u.progress[k] && u.item[k])
          << "card " << a << " is wired";
    }
    EXPECT_TRUE(u.lockTexture && u.unlockTexture) << "both medals are in the build";
    return u;
  }
  // Steps count from 0, so the last one is steps(a) - 1, and a next index of steps(a) means there
  // is none left to collect.
  static int steps(int a) { return AchievementData::achievementItems[static_cast<std::size_t>(a)].num; }
  /// The achievements in list order, read from the cards' names and checked against their places.
  static std::vector<int> listed(const UIAchievement& u) {
    std::vector<std::pair<std::string, int>> byName;
    // A set drops equal values, so two cards at the same height would leave it smaller than the
    // number of cards.
    std::set<float> places;
    for (int a = 0; a < UIAchievement::count; ++a) {
      byName.emplace_back(u.item[static_cast<std::size_t>(a)]->name(), a);
      places.insert(u.item[static_cast<std::size_t>(a)]->transform().localPosition().y);
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(UIAchievement::count)) << "every card has a place of its own";
    // Sorting as text gives the list order because the number in a name is padded to two digits.
    std::sort(byName.begin(), byName.end());
    std::vector<int> order;
    // Starts far above any card so that the first comparison passes.
    float lastY = 1e9f;
    for (std::size_t k = 0; k < byName.size(); ++k) {
      // The sorted names must run from item00 without a gap or a repeat, which also catches a card
      // that kept an old name after a resort.
      EXPECT_EQ(byName[k].first, UIAchievement::itemName(static_cast<int>(k)));
      const float y = u.item[static_cast<std::size_t>(byName[k].second)]->transform().localPosition().y;
      EXPECT_LT(y, lastY) << "the list runs down in name order";
      lastY = y;
      order.push_back(byName[k].second);
    }
    return order;
  }
};

TEST(UIAchievementText, TheThresholdTakesThePlaceOfTheParenthesis) {
  struct Case {
    const char* content;
    int threshold;
    const char* shown;
  };
  // The threshold replaces the bracket alone: spaces around it are neither added nor removed, text
  // without a bracket comes back unchanged, and a second bracket stays as it is.
  for (const Case c : {Case{"Finish ( races", 10, "Finish 10 races"}, Case{"A(B", 10, "A10B"},
                       Case{"(laps", 3, "3laps"}, Case{"Score (", 7, "Score 7"},
                       Case{"No placeholder", 5, "No placeholder"}, Case{"Two ( and ( more", 4, "Two 4 and ( more"}}) {
    EXPECT_EQ(UIAchievement::describe(c.content, c.threshold), c.shown) << c.content;
  }
  EXPECT_EQ(UIAchievement::itemName(0), "item00");
  EXPECT_EQ(UIAchievement::itemName(7), "item07");
}

TEST_F(UIAchievementTest, ACardShowsItsNextStepTheProgressAndTheReward) {
  // Achievement 3 measures finished races, so against a threshold of 10 the card reads 5/10 and
  // the bar stands at 0.5.
  GameData::completeRaceNum = 5;
  GameData::setNextAchievementGetIndex(3, 1);  // "Finish ( races", step 1: 10 races, 10 diamonds
  GameData::setCanGetAchievementIndex(3, 0);
  UIAchievement& u = open();
  // Expected texts are built from the table's own row, so new thresholds or rewards do not break
  // the test as long as step 1 stays out of reach of 5 races.
  const AchievementStruct& r = AchievementData::achievementItems[3];
  EXPECT_EQ(u.description[3]->text, UIAchievement::describe(r.content, r.achieveValue[1]));
  EXPECT_EQ(u.progressTXT[3]->text, "5/" + std::to_string(r.achieveValue[1]));
  EXPECT_FLOAT_EQ(u.progress[3]->value, 5.f / static_cast<float>(r.achieveValue[1]));
  EXPECT_EQ(u.bonusValueTXT[3]->text, std::to_string(r.reward[1]));
  EXPECT_FALSE(u.btGetBonus[3]->isEnabled()) << "step 1 is not reached yet";
  EXPECT_EQ(u.lockIcon[3]->mainTexture, u.lockTexture);
}

TEST_F(UIAchievementTest, CollectableCardsComeFirstThenThoseInProgressThenTheCompleteOnes) {
  // 5 and 1 complete, 6 and 2 collectable (6 with its last step), the rest in progress.
  GameData::setNextAchievementGetIndex(5, steps(5));
  GameData::setCanGetAchievementIndex(5, steps(5) - 1);
  GameData::setNextAchievementGetIndex(1, steps(1));
  GameData::setCanGetAchievementIndex(1, steps(1) - 1);
  // Next and reached are both the last step, so this card still has a reward to give and must not
  // be counted as complete.
  GameData::setNextAchievementGetIndex(6, steps(6) - 1);
  GameData::setCanGetAchievementIndex(6, steps(6) - 1);
  // The next index is still 0 from the set-up, so reaching step 0 is enough to make the card
  // collectable.
  GameData::setCanGetAchievementIndex(2, 0);
  UIAchievement& u = open();
  // Inside a group the cards go by achievement index, not by the order in which they were changed:
  // 5 was written before 1 above, yet 1 is listed first.
  EXPECT_EQ(u.canGetIndexList, (std::vector<int>{2, 6}));
  EXPECT_EQ(u.normalIndexList, (std::vector<int>{0, 3, 4, 7}));
  EXPECT_EQ(u.completeIndexList, (std::vector<int>{1, 5}));
  EXPECT_EQ(listed(u), (std::vector<int>{2, 6, 0, 3, 4, 7, 1, 5}));
  for (int a : {2, 6}) {
    EXPECT_TRUE(u.btGetBonus[static_cast<std::size_t>(a)]->isEnabled()) << a;
    EXPECT_EQ(u.lockIcon[static_cast<std::size_t>(a)]->mainTexture, u.unlockTexture) << a;
  }
  // A complete card keeps the same medal as a collectable one. What tells them apart is that its
  // button and counter are switched off as objects, not merely disabled.
  for (int a : {1, 5}) {
    const auto k = static_cast<std::size_t>(a);
    EXPECT_EQ(u.description[k]->text, "Complete!");
    EXPECT_FLOAT_EQ(u.description[k]->width, 100.f);
    EXPECT_FLOAT_EQ(u.description[k]->height, 32.f);
    EXPECT_FLOAT_EQ(u.progress[k]->value, 1.f);
    EXPECT_FALSE(u.btGetBonus[k]->gameObject().activeSelf()) << "no button on a complete card";
    EXPECT_FALSE(u.progressTXT[k]->gameObject().activeSelf());
    EXPECT_EQ(u.lockIcon[k]->mainTexture, u.unlockTexture);
  }
}

TEST_F(UIAchievementTest, CollectingPaysTheStepOnceAndResortsTheOpenList) {
  // With next at 0 and reached at 1, two clicks pay: the first moves next to 1, the second to 2,
  // which is past the reached step.
  GameData::setCanGetAchievementIndex(4, 1);  // steps 0 and 1 reached, none collected
  GameData::setNextAchievementGetIndex(6, steps(6) - 1);
  GameData::setCanGetAchievementIndex(6, steps(6) - 1);
  // A start other than zero shows that rewards are added to the gold and do not replace it.
  GameData::setGold(3);
  UIAchievement& u = open();
  EXPECT_EQ(listed(u), (std::vector<int>{4, 6, 0, 1, 2, 3, 5, 7}));
  const AchievementStruct& r4 = AchievementData::achievementItems[4];
  const AchievementStruct& r6 = AchievementData::achievementItems[6];

  click(u.btGetBonus[4]);
  EXPECT_EQ(GameData::currentGold, 3 + r4.reward[0]);
  EXPECT_EQ(GameData::readNextAchievementGetIndex(4), 1) << "saved";
  EXPECT_EQ(listed(u), (std::vector<int>{4, 6, 0, 1, 2, 3, 5, 7})) << "step 1 still waits";
  EXPECT_EQ(u.bonusValueTXT[4]->text, std::to_string(r4.reward[1]));

  click(u.btGetBonus[4]);
  EXPECT_EQ(GameData::currentGold, 3 + r4.reward[0] + r4.reward[1]);
  // Card 4 drops back to its index place among those in progress. It has further steps, otherwise
  // it would be listed last as complete.
  EXPECT_EQ(listed(u), (std::vector<int>{6, 0, 1, 2, 3, 4, 5, 7}));
  EXPECT_FALSE(u.btGetBonus[4]->isEnabled());
  // A click that still reaches the disabled button pays nothing.
  u.getBonus(u.btGetBonus[4]->gameObject());
  EXPECT_EQ(GameData::currentGold, 3 + r4.reward[0] + r4.reward[1]);

  click(u.btGetBonus[6]);
  // Only the last step's reward is added, because the next index already marks the earlier steps
  // as collected.
  EXPECT_EQ(GameData::currentGold, 3 + r4.reward[0] + r4.reward[1] + r6.reward[steps(6) - 1]);
  EXPECT_EQ(listed(u), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 6})) << "the last step collected: listed last";
  EXPECT_EQ(u.description[6]->text, "Complete!");
  ASSERT_NE(UIPublic::instance, nullptr);
  EXPECT_EQ(UIPublic::instance->goldValue->text, std::to_string(GameData::currentGold));
  EXPECT_FALSE(UIPublic::instance->achievementHint->activeSelf()) << "nothing waits any more";
}

TEST_F(UIAchievementTest, EveryCardCanBeScrolledIntoViewWhole) {
  // 1280 x 720 gives the tallest dummy banner in design units (100 pixels, 67 of the 480 units). Scrolling the
  // list brings each card wholly into view, and no scroll shows a part of a card under the banner.
  engine().screen().width = 1280;
  engine().screen().height = 720;
  ApiAds::attach(&engine());  // the desktop's advert stand-in, which draws the dummy banner
  ApiAds::Init();
  // The banner is up before the screen opens, so the list is first laid out with it in place.
  ApiAds::CreateBannerAds(ApiAds::TypeBanner::BANNER, ApiAds::BannerPosition::BAWAH_TENGAH);
  ApiAds::ShowBanner();
  frames(3);
  UIAchievement& u = open();
  frames(2);
  ASSERT_NE(AdsSamplerController::instance, nullptr);
  rv::GameObject* banner = AdsSamplerController::instance->objBanner;
  ASSERT_NE(banner, nullptr);
  rv::Vector3 c[4];
  banner->transform().child(0)->gameObject().getComponent<rv::UIWidget>()->worldCorners(c);
  // The highest corner is the banner's upper edge, whatever order the corners come in.
  const float bannerTop = std::max({c[0].y, c[1].y, c[2].y, c[3].y});  // pixels from the bottom
  // Guards the test itself: with a missing or very low banner the checks below would pass without
  // proving anything.
  ASSERT_GT(bannerTop, 90.f);

  ASSERT_NE(u.scroll, nullptr);
  rv::Transform* viewT = u.scroll->child(0);
  ASSERT_NE(viewT, nullptr);
  auto* view = viewT->gameObject().getComponent<rv::UIScrollView>();
  auto* panel = viewT->gameObject().getComponent<rv::UIPanel>();
  ASSERT_TRUE(view && panel);
  // The clip rectangle is given by centre and size in the view's own space. Half the size either
  // way gives its corners, and transformPoint brings them into the space of the cards' world
  // corners.
  const rv::Vector3 clipLo = viewT->transformPoint(
      {panel->clipCenter.x - panel->clipSize.x * 0.5f, panel->clipCenter.y - panel->clipSize.y * 0.5f, 0.f});
  const rv::Vector3 clipHi = viewT->transformPoint(
      {panel->clipCenter.x + panel->clipSize.x * 0.5f, panel->clipCenter.y + panel->clipSize.y * 0.5f, 0.f});

  // From the list at rest to its end, a few units at a time, within the range the list may rest in.
  std::array<bool, UIAchievement::count> seenWhole{};
  // Keeps the first offending card only, so a fault that lasts many steps gives one readable
  // message.
  std::string underBanner;
  // The limit of 400 steps, 1600 units, ends the loop even if the list's end is never reached.
  for (int step = 0; step < 400; ++step) {
    rv::Vector2 contentLo, contentHi, viewLo, viewHi;
    ASSERT_TRUE(view->contentBounds(contentLo, contentHi) && view->viewBounds(viewLo, viewHi));
    if (contentLo.y > viewLo.y + 0.5f) break;  // past the list's end, where it springs back from
    for (int a = 0; a < UIAchievement::count; ++a) {
      const auto k = static_cast<std::size_t>(a);
      u.item[k]->getComponent<rv::UIWidget>()->worldCorners(c);
      const float lo = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), hi = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
      // Being whole once during the scroll is enough, so the flag is never cleared. The half pixel
      // absorbs rounding.
      if (lo >= clipLo.y - 0.5f && hi <= clipHi.y + 0.5f && lo >= bannerTop - 0.5f) seenWhole[k] = true;
      // Whatever shows of a card shows above the banner: none of it is drawn where the banner would hide it.
      const float shownLo = std::max(lo, clipLo.y), shownHi = std::min(hi, clipHi.y);
      // When the shown range is empty the card lies outside the clip and cannot be under the
      // banner. A card from 80 to 200 px with the clip starting at 100 shows from 100, which
      // passes for a banner 100 px high.
      if (shownLo < shownHi && shownLo < bannerTop - 0.5f && underBanner.empty())
        underBanner = "card " + std::to_string(a) + " shows from " + std::to_string(shownLo) + " px, the banner's top is " +
                      std::to_string(bannerTop) + " px (" + std::to_string(step * 4) + " units scrolled)";
    }
    // Positive y moves the content up, which brings the later cards in from below. Four units are
    // 6 pixels at this size, 720 pixels for 480 units.
    view->moveRelative({0.f, 4.f});
  }
  for (int a = 0; a < UIAchievement::count; ++a)
    EXPECT_TRUE(seenWhole[static_cast<std::size_t>(a)]) << "card " << a << " is never wholly in view above the banner";
  EXPECT_EQ(underBanner, "");
}

TEST_F(UIAchievementTest, EachCardMeasuresItsOwnCounter) {
  GameData::setBonusAlreadyGetCount(4);
  GameData::bestSpeed = 131;
  GameData::gameLength = 12;
  GameData::completeRaceNum = 2;
  GameData::raceGetMoney = 4500;
  GameData::hasMotoNum = 1;
  GameData::buyColorNum = 3;
  GameData::upgradeNum = 6;
  UIAchievement& u = open();
  // All eight expected values differ, so two counters swapped between cards would show. The first
  // is one more than the count set above: 4 gives 5.
  EXPECT_EQ(u.currentData, (std::array<int, 8>{5, 131, 12, 2, 4500, 1, 3, 6}));
  for (int a = 0; a < UIAchievement::count; ++a) {
    const auto k = static_cast<std::size_t>(a);
    // The set-up left the next step at 0, so the threshold shown is the first one.
    EXPECT_EQ(u.progressTXT[k]->text, std::to_string(u.currentData[k]) + "/" +
                                          std::to_string(AchievementData::achievementItems[k].achieveValue[0]));
  }
}

}  // namespace
}  // namespace rivora
