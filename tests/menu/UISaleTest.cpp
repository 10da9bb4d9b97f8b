// The sale dialog from its shipped panel: it only offers, and pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "menu/UISale.h"
#include "platform/ui/UIButton.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

using UISaleTest = test::MenuFixture;

// Opens the sale dialog over the home page and presses both of its buttons in turn. The get button
// must leave the wallet and the dialog as they were, while the close button removes the dialog and
// enables the page underneath.
TEST_F(UISaleTest, TheSaleDialogOffersWithoutPayingAndItsCloseGivesTheHomePageBack) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NE(UIHomePage::instance, nullptr);
  panels().showSale();
  frames(1);
  ASSERT_NE(UISale::instance, nullptr);
  ASSERT_TRUE(UISale::instance->btGet && UISale::instance->btClose) << "both buttons are wired";
  EXPECT_FALSE(UIHomePage::instance->btCareer->isEnabled()) << "the page under the dialog is off";
  // Taken just before the click, so the test holds for any starting balance.
  const int money = GameData::currentMoney, gold = GameData::currentGold;
  click(UISale::instance->btGet);
  frames(1);
  EXPECT_EQ(GameData::currentMoney, money);
  EXPECT_EQ(GameData::currentGold, gold);
  EXPECT_TRUE(panels().isOpen(UIControlInMainMenu::saleResource)) << "getting the offer leaves the dialog up";
  click(UISale::instance->btClose);
  frames(1);
  // The manager's record and the instance pointer must both let go of the dialog.
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::saleResource));
  EXPECT_EQ(UISale::instance, nullptr);
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
}

}  // namespace
}  // namespace rivora
