// The main menu's quit dialog from its shipped resource: its two layouts, and what each button does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/UrlOpener.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIButton.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIExit.h"

namespace rivora {
namespace {

class UIExitTest : public testing::Test {
 protected:
  void SetUp() override {
    // The advert, platform and link services keep static records, so a call or quit request left
    // by an earlier test would spoil the counts here.
    ApiAds::reset();
    Platform::reset();
    rv::UrlOpener::reset();
    app = test::gameApplication(save.path());
    rv::Engine& e = app->engine();
    manager = &e.createObject("UIControlInMainMenu");
    auto prefab = app->resources().load<rv::Prefab>(UIExit::panelResource);
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->instantiate(e, app->registry()), nullptr);
    // The dialog is reached through its static instance, which instantiating the prefab must have
    // set. A failed assertion in SetUp makes googletest skip the test body, so the tests can use
    // the widgets without null checks.
    dialog = UIExit::instance;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->btYes && dialog->btNo && dialog->btMoreGame && dialog->pos1Bottom && dialog->pos1Title &&
                dialog->pos2Bottom && dialog->pos2Title && dialog->bottom && dialog->title)
        << "every widget of the panel is wired";
    dialog->show(&manager->transform());
  }
  void TearDown() override {
    app.reset();
    rv::UrlOpener::reset();
    Platform::reset();
    ApiAds::reset();
  }
  // Calls the button's handler with an empty pointer, so neither layout nor hit testing takes part
  // in these tests.
  static void click(rv::UIButton* b) { b->handleClick(rv::UIPointer{}); }
  void frame() { app->engine().frame(0.02f); }

  rv::test::TempDir save{"rivora-exit"};
  std::unique_ptr<rv::Application> app;
  rv::GameObject* manager = nullptr;
  UIExit* dialog = nullptr;
};

TEST_F(UIExitTest, ShowsUnderThePanelManagerInTheNoAdvertLayoutAndMovesUpForTheSmallAdvert) {
  EXPECT_EQ(dialog->transform().parent(), &manager->transform());
  struct Step {
    const char* what;
    std::function<void()> act;
    bool advertLayout;
  };
  // The steps run in order on one dialog, each starting from the layout the last one left. The
  // second advert is there so that showing the dialog anew has an advert layout to undo.
  const Step steps[] = {
      {"shown", [] {}, false},
      {"an advert comes", [&] { dialog->refreshLayout(true); }, true},
      {"the advert closed", [&] { dialog->onPlatfomFullScreenSmallClosed(); }, false},
      {"an advert again", [&] { dialog->refreshLayout(true); }, true},
      {"shown anew", [&] { dialog->show(&manager->transform()); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // A layout is expressed through parents: the button row and the title hang under the first or
    // the second pair of anchors. The zero local position then matters, since a move that kept the
    // world position would leave them where they were.
    EXPECT_EQ(dialog->bottom->parent(), s.advertLayout ? dialog->pos2Bottom : dialog->pos1Bottom);
    EXPECT_EQ(dialog->title->parent(), s.advertLayout ? dialog->pos2Title : dialog->pos1Title);
    EXPECT_EQ(dialog->bottom->localPosition(), rv::Vector3(0.f, 0.f, 0.f));
    EXPECT_EQ(dialog->title->localPosition(), rv::Vector3(0.f, 0.f, 0.f));
  }
  EXPECT_GT(dialog->pos2Title->localPosition().y, dialog->pos1Title->localPosition().y) << "up, out of the way";
}

TEST_F(UIExitTest, NoHandsBackToThePanelManagerOrElseClosesTheDialog) {
  int hides = 0;
  // With a handler set, No just calls it and the dialog stays alive. Without one, the dialog
  // clears its instance within the click, and its object is looked for after a frame has passed.
  dialog->onHideExit = [&] { ++hides; };
  click(dialog->btNo);
  EXPECT_EQ(hides, 1);
  EXPECT_NE(UIExit::instance, nullptr) << "the panel manager decides";
  dialog->onHideExit = nullptr;
  click(dialog->btNo);
  EXPECT_EQ(UIExit::instance, nullptr);
  frame();
  EXPECT_EQ(app->engine().find("UIExit"), nullptr);
  EXPECT_FALSE(Platform::quitRequested);
}

TEST_F(UIExitTest, MoreGamesOpensTheMakersStorePageAndYesQuitsAfterSaving) {
  // The store link is pressed first, so the quit flag can be seen still clear before Yes sets it.
  // The address is matched by its path alone, leaving the maker's id open.
  click(dialog->btMoreGame);
  EXPECT_EQ(ApiAds::countCalls("MoreAppOnApplicationPlayStore"), 1);
  EXPECT_NE(rv::UrlOpener::lastUrl().find("/store/apps/developer?id="), std::string::npos);
  EXPECT_FALSE(Platform::quitRequested);
  click(dialog->btYes);
  EXPECT_TRUE(Platform::quitRequested);
  EXPECT_EQ(ApiAds::countCalls("onAppQuit"), 1);
}

}  // namespace
}  // namespace rivora
