// The money screen from its shipped panel: each video pays once when watched to the end, and says why it paid
// nothing otherwise.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "menu/MotoShowManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIMoney.h"
#include "menu/UIPublic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "services/ApiAds.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Plays the money screen as a player would: SetUp launches the menu, enters the career map and
// opens the panel, then each test clicks its buttons and lets simulated time pass. The outcome of
// a video is fixed beforehand through static switches in ApiAds, and the result is read from the
// wallet in memory, the saved values and the top bar. The money pointer is good only while this
// panel is open, so the test that closes and reopens the screen goes back to UIMoney::instance.
class UIMoneyTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    menu().setState(GameState::CareerUI);
    // Past the advert that opens the map.
    run(3.f);
    menu().showMoney();
    frames(2);
    money = UIMoney::instance;
    ASSERT_NE(money, nullptr);
    ASSERT_TRUE(money->btRewardVideoMoney && money->btRewardVideoCoin && money->clipMoney && money->clipCoin)
        << "every part of the panel is wired";
  }
  UIMoney* money = nullptr;
};

TEST_F(UIMoneyTest, AVideoPaysOnlyWhenReadyAndWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool ready, granted, coinButton;
    // Amounts added by the press, not balances: the rows share one wallet, so each is compared
    // with what it held just before.
    int money, gold;  // paid
    const char* toast;
  };
  // The not-ready rows keep granted true, so only readiness can stop the payment; the closed-early
  // rows turn that round.
  for (const Case c : {Case{"money video watched", true, true, false, UIMoney::videoMoney, 0, nullptr},
                       Case{"diamond video watched", true, true, true, 0, UIMoney::videoGold, nullptr},
                       Case{"money video not ready", false, true, false, 0, 0, UIMoney::notReadyToast},
                       Case{"diamond video not ready", false, true, true, 0, 0, UIMoney::notReadyToast},
                       Case{"money video closed early", true, false, false, 0, 0, UIMoney::notCompleteToast},
                       Case{"diamond video closed early", true, false, true, 0, 0, UIMoney::notCompleteToast}}) {
    SCOPED_TRACE(c.what);
    ApiAds::desktopRewardReady = c.ready;
    ApiAds::desktopRewardGranted = c.granted;
    ApiAds::clearCalls();
    const int money0 = GameData::currentMoney, gold0 = GameData::currentGold, videos0 = GameData::rewardVideoCount;
    click(c.coinButton ? money->btRewardVideoCoin : money->btRewardVideoMoney);
    run(12.f);  // the dummy video plays out (or closes) and hands back
    EXPECT_EQ(GameData::currentMoney, money0 + c.money);
    EXPECT_EQ(GameData::currentGold, gold0 + c.gold);
    EXPECT_EQ(GameData::readMoney(), money0 + c.money) << "saved";
    EXPECT_EQ(GameData::readGold(), gold0 + c.gold) << "saved";
    EXPECT_EQ(GameData::readRewardVideoCount(), videos0 + 1) << "every press is counted";
    // Compares addresses, which works because the rows take their pointer from the same constant.
    // Both toasts are counted in each row, so a wrong one fails too.
    EXPECT_EQ(ApiAds::countCalls(std::string("ShowToast ") + UIMoney::notReadyToast),
              c.toast == UIMoney::notReadyToast ? 1 : 0);
    EXPECT_EQ(ApiAds::countCalls(std::string("ShowToast ") + UIMoney::notCompleteToast),
              c.toast == UIMoney::notCompleteToast ? 1 : 0);
    ASSERT_NE(UIPublic::instance, nullptr);
    EXPECT_EQ(UIPublic::instance->moneyValue->text, std::to_string(GameData::currentMoney)) << "the bar follows";
    EXPECT_EQ(UIPublic::instance->goldValue->text, std::to_string(GameData::currentGold));
  }
}

TEST_F(UIMoneyTest, TheShowBikeStepsOutWhileTheScreenIsUpAndComesBackAfter) {
  rv::Transform* stand = MotoShowManager::platform();
  ASSERT_NE(stand, nullptr);
  // What of the show bike would be drawn: its mesh renderers that are on in the scene.
  auto drawn = [&] {
    std::vector<rv::MeshRenderer*> all;
    stand->gameObject().getComponentsInChildren<rv::MeshRenderer>(all, true);
    int on = 0;
    // A count rather than a yes or no, so that the later rounds can ask for exactly as many
    // renderers as before.
    for (const rv::MeshRenderer* r : all) on += r->isActiveAndEnabled() ? 1 : 0;
    return on;
  };
  EXPECT_EQ(drawn(), 0) << "hidden behind the money screen";
  money->hide();
  frames(2);
  const int shown = drawn();
  // Without this, a bike that was never drawn would satisfy the later comparisons as 0 == 0.
  EXPECT_GT(shown, 0) << "back with the screen closed";
  // Twice in a row, and closed through the panel manager's back path: it comes back each time.
  for (int round = 0; round < 2; ++round) {
    menu().showMoney();
    frames(2);
    ASSERT_NE(UIMoney::instance, nullptr);
    EXPECT_EQ(drawn(), 0) << round;
    menu().setState(GameState::CareerUI);
    frames(2);
    EXPECT_EQ(UIMoney::instance, nullptr) << round;
    EXPECT_EQ(drawn(), shown) << round;
  }
}

TEST_F(UIMoneyTest, ARewardNeverWrapsAFullWalletRound) {
  // 647 below the largest int, 2147483647: the expected value needs a reward of at least 647 and a
  // sum that stops at the ceiling. The video has to be ready and granted without this test setting
  // the switches.
  GameData::setMoney(2147483000);
  click(money->btRewardVideoMoney);
  run(12.f);
  EXPECT_EQ(GameData::currentMoney, 2147483647);
}

}  // namespace
}  // namespace rivora
