// The create-player dialog of the first launch on the shipped panel: the name as typed (with its rules), the
// home page under it, the back key held while it is up, the tutorial's career step after it, and a relaunch that
// asks no more. And the longest name against the places that show it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/PlayerName.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UICreatePlayer.h"
#include "menu/UIHomePage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/Utf8.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

std::string utf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

class UICreatePlayerTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    riderNamed = false;
    UICreatePlayer::onHintCareerMode = [this] { ++careerHints; };
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  void TearDown() override {
    UICreatePlayer::onHintCareerMode = nullptr;
    MenuFixture::TearDown();
  }
  /// A launch of a player who has not named the rider yet.
  void relaunchAsNew() {
    GameData::hasCreateName = false;
    careerHints = 0;
    ASSERT_NO_FATAL_FAILURE(relaunch());
    ASSERT_NE(UICreatePlayer::instance, nullptr);
  }
  int careerHints = 0;
};

TEST_F(UICreatePlayerTest, TheFirstLaunchAsksForANameOverTheHomePageAndTheBackKeyWaitsForIt) {
  ASSERT_NE(UICreatePlayer::instance, nullptr);
  EXPECT_TRUE(panels().isOpen(UIControlInMainMenu::createPlayerResource));
  ASSERT_NE(UIHomePage::instance, nullptr);
  EXPECT_FALSE(UIHomePage::instance->btCareer->isEnabled());
  for (int i = 0; i < 3; ++i) {
    panels().onBackKey();
    frames(1);
  }
  EXPECT_NE(UICreatePlayer::instance, nullptr);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::exitResource)) << "no exit dialog over it";
  EXPECT_FALSE(GameData::hasCreateName);
  EXPECT_EQ(careerHints, 0);
}

TEST_F(UICreatePlayerTest, TheNameIsStoredByItsRulesAndTheDialogGivesWayToTheCareerStep) {
  struct Case {
    const char* typed;
    const char* stored;
    bool byReturn;
  };
  for (const Case c : {Case{"  Budi  ", "  Budi  ", false}, Case{"     ", "Player", false},
                       Case{"Bu\x01" "di", "Budi", true}, Case{"Siti Rahma Putri", "Siti Rahma P", false}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_NO_FATAL_FAILURE(relaunchAsNew());
    UICreatePlayer& d = *UICreatePlayer::instance;
    ASSERT_NE(d.inputField, nullptr);
    d.inputField->setValue(c.typed);
    EXPECT_EQ(d.validateFormat(), PlayerName::hasContent(c.typed));
    if (c.byReturn) {
      d.inputField->submit();
    } else {
      click(d.btCreate);
    }
    frames(1);
    EXPECT_EQ(UICreatePlayer::instance, nullptr);
    EXPECT_EQ(GameData::playerName, c.stored);
    EXPECT_EQ(GameData::readPlayerName(), c.stored);
    EXPECT_TRUE(GameData::readHasCrateName());
    EXPECT_EQ(careerHints, 1) << "once, as the dialog goes";
    EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
  }
  // Named: the next launch goes straight to the home page.
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_EQ(UICreatePlayer::instance, nullptr);
  EXPECT_EQ(GameData::playerName, "Siti Rahma P");
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
}

TEST_F(UICreatePlayerTest, TheFieldTakesNoMoreThanANamesLength) {
  rv::UIInput& field = *UICreatePlayer::instance->inputField;
  field.setValue("");
  field.insert("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(rv::utf8::length(field.value), PlayerName::maxLength);
}

TEST_F(UICreatePlayerTest, TheLongestNameFitsTheResultsTableAndTheRiderIntroduction) {
  // Twelve of the font's widest character, in the name labels of the two panels, beside what shares their row.
  auto font = engine().resources().load<rv::UIFont>(std::string(rv::UILabel::DEFAULT_FONT));
  ASSERT_TRUE(font);
  char32_t widest = U' ';
  for (char32_t c = 0x20; c < 0x2100; ++c)
    if (rv::UIFont::bakes(c) && font->glyph(c).advance > font->glyph(widest).advance) widest = c;
  std::string longest;
  for (std::size_t i = 0; i < PlayerName::maxLength; ++i) longest += utf8(widest);
  ASSERT_EQ(PlayerName::stored(longest), longest) << "a name the rules keep whole";
  struct Case {
    const char* panel;
    const char* nameLabel;
    const char* neighbour;  ///< the score beside the name, or null (the row's own frame bounds it)
    const char* widestNeighbour;
  };
  for (const Case c : {Case{"UI/UIComplete", "rankPlayerName0", "rankPlayerScrore0", "99:59.99"},
                       Case{"UI/UIBikerShow", "name", nullptr, nullptr}}) {
    SCOPED_TRACE(c.panel);
    auto prefab = engine().resources().load<rv::Prefab>(c.panel);
    ASSERT_TRUE(prefab);
    rv::GameObject* root = prefab->instantiate(engine(), engine().registry(), nullptr);
    ASSERT_NE(root, nullptr);
    rv::Transform* at = root->transform().findDescendant(c.nameLabel);
    ASSERT_NE(at, nullptr);
    rv::UILabel* name = at->gameObject().getComponent<rv::UILabel>();
    ASSERT_NE(name, nullptr);
    const float boxWidth = name->width;
    name->text = longest;
    const float printed = name->printedSize().x;
    EXPECT_LE(printed, boxWidth + 0.5f) << "shrunk into its box";
    EXPECT_GT(name->drawnScale(), 0.5f) << "still readable";
    // The box ends before its neighbour begins: the row's frame, or the widest score.
    const float right = at->localPosition().x + boxWidth;
    if (c.neighbour) {
      rv::Transform* scoreAt = root->transform().findDescendant(c.neighbour);
      ASSERT_NE(scoreAt, nullptr);
      rv::UILabel* score = scoreAt->gameObject().getComponent<rv::UILabel>();
      score->text = c.widestNeighbour;
      EXPECT_LT(right, scoreAt->localPosition().x - score->printedSize().x);
    } else {
      const rv::UIWidget* row = at->parent()->gameObject().getComponent<rv::UIWidget>();
      ASSERT_NE(row, nullptr);
      EXPECT_LE(right, row->width / 2.f);
    }
    engine().destroy(root);
    frames(1);
  }
}

}  // namespace
}  // namespace rivora
