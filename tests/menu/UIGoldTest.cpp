// The diamond screen from its shipped panel: six packs and a video, none of which pays.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIGold.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

using UIGoldTest = test::MenuFixture;

// Clicks every pack and the video once and compares the balance before and after.
TEST_F(UIGoldTest, TheDiamondScreenShowsItsSixPacksFromThePanel) {
  ASSERT_NO_FATAL_FAILURE(launch());
  menu().setState(GameState::CareerUI);
  run(3.f);
  // The flag goes up before the screen is shown; it is the same one that the back key lowers to
  // close it.
  panels().isShowGold = true;
  panels().showGold();
  frames(2);
  UIGold* g = UIGold::instance;
  ASSERT_NE(g, nullptr);
  // Checked before the loop, which indexes goldValue once for each pack.
  ASSERT_EQ(g->goldValue.size(), static_cast<std::size_t>(UIGold::packCount));
  ASSERT_NE(g->btRewardVideo, nullptr);
  // Read just before the clicks, so the check does not depend on what a new save starts with.
  const int gold = GameData::currentGold;
  for (int i = 0; i < UIGold::packCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ASSERT_TRUE(g->btBuyGold[k] && g->goldValueTXT[k]) << "pack " << i;
    EXPECT_EQ(g->goldValueTXT[k]->text, std::to_string(g->goldValue[k]));
    click(g->btBuyGold[k]);
  }
  click(g->btRewardVideo);
  frames(1);
  EXPECT_EQ(GameData::currentGold, gold) << "no pack and no video pays here";
}

}  // namespace
}  // namespace rivora
