// The menu's guided steps on the shipped scene and panels: what starts each step, what it lifts and holds, the
// flag it saves when its button is pressed, and that a passed step stays passed across launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TurtorialStatus.h"
#include "core/TurtorialType.h"
#include "menu/TurtorialManager.h"
#include "menu/TurtorialScreen.h"
#include "menu/UICareerMode.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UICreatePlayer.h"
#include "menu/UIHomePage.h"
#include "menu/UIPublic.h"
#include "menu/UISelectMoto.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "services/BannerSizer.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

/// A garage as the tutorial sees one: the buttons its steps guide, and its controls' switch.
class FakeGarage : public TurtorialScreen {
 public:
  // The switch is only recorded in a flag, so a test can read whether the manager has turned the
  // garage's controls off or given them back.
  void enableControl() override { controlsOn = true; }
  void disableControl() override { controlsOn = false; }
  // Null tells the manager that this screen has no button for the step. The three garage steps
  // also give null until a test has filled in the pointers below.
  rv::UIButton* turtorialButton(TurtorialType type) const override {
    switch (type) {
      case TurtorialType::HintUpgrade: return upgrade;
      case TurtorialType::HintNextMoto: return next;
      case TurtorialType::HintBuySecondMoto: return buy;
      default: return nullptr;
    }
  }
  // These pointers are borrowed: the buttons belong to the engine's scene and go with it.
  rv::UIButton* upgrade = nullptr;
  rv::UIButton* next = nullptr;
  rv::UIButton* buy = nullptr;
  bool controlsOn = true;
};

// Unlike the base fixture, these tests leave the guided steps open: launch() neither marks the
// map's step as passed nor ends the home page's step, so each test decides which flags are set.
class TurtorialManagerTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    guidedStepsPassed = false;
    // The registered garage is static and outlives a scene, so it is cleared before and after each
    // test. A pointer left behind would refer to a garage object of an earlier test.
    TurtorialManager::setGarage(nullptr);
  }
  void TearDown() override {
    // A garage declared inside a test body is already destroyed at this point, so its pointer is
    // dropped before the base teardown takes the scene apart.
    TurtorialManager::setGarage(nullptr);
    MenuFixture::TearDown();
  }
  /// A launch of a player who named the rider on an earlier launch.
  void launchNamed() {
    // launch() opens the save folder again, so the name has to be saved first to be there when the
    // menu reads it.
    GameData::open(save.path());
    GameData::setPlayerName("Rin");
    GameData::saveData();
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  /// A named rider past the home page's step.
  void launchPastHome() {
    GameData::open(save.path());
    GameData::setHasPassTutorial(0, true);
    GameData::saveData();
    ASSERT_NO_FATAL_FAILURE(launch());
    // With flag 0 saved as passed, the home page must come up free. The tests that follow start
    // steps of their own and would otherwise begin with one already running.
    ASSERT_FALSE(tutorial().isInTurtorial);
  }
  TurtorialManager& tutorial() { return *TurtorialManager::instance; }
  // activeInHierarchy also covers the parents, so an overlay that is switched on under a hidden
  // parent does not count as up.
  bool overlayUp() { return tutorial().background && tutorial().background->activeInHierarchy(); }
  bool frameUp() { return tutorial().ojHighLight && tutorial().ojHighLight->gameObject().activeInHierarchy(); }
  /// The widget a finger at the centre of `o` reaches.
  rv::UIWidget* hitAtCentreOf(const rv::GameObject& o) {
    const rv::UIWidget* w = o.getComponent<rv::UIWidget>();
    if (!w) return nullptr;
    rv::Vector3 c[4];
    w->worldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the widget's centre.
    return app->ui().hitTest(engine(), {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
  }
  // The hit widget can be a child of the button, such as its picture, so the comparison is made on
  // the object that would handle the event. The cast is needed only because handlerObject takes a
  // non-const reference.
  static bool takesTheHit(const rv::UIWidget* hit, const rv::UIButton& b) {
    return hit && rv::UIEventSystem::handlerObject(const_cast<rv::UIWidget&>(*hit)) == &b.gameObject();
  }
  // The button's object must carry a widget itself; there is no check for null.
  static int depthOf(const rv::UIButton& b) { return b.gameObject().getComponent<rv::UIWidget>()->depth; }
  /// A garage of three plain buttons under the panel manager, registered with the tutorial.
  FakeGarage& fakeGarage() {
    // The buttons are never moved apart, so all three lie on the same spot. That is enough for
    // tests of which step runs, but a test that hits buttons by position has to build its own row.
    rv::GameObject& screen = engine().createObject("FakeGarage", &panels().transform());
    for (rv::UIButton** b : {&garage_.upgrade, &garage_.next, &garage_.buy}) {
      rv::GameObject& o = engine().createObject("bt", &screen.transform());
      o.addComponent<rv::UISprite>()->setSize(160.f, 70.f);
      *b = o.addComponent<rv::UIButton>();
    }
    TurtorialManager::setGarage(&garage_);
    return garage_;
  }
  // A member and not a local, so that it is still alive when TearDown clears the registered
  // pointer.
  FakeGarage garage_;
};

TEST_F(TurtorialManagerTest, NoStepRunsUntilTheRiderIsNamedAndClosingTheCreatePlayerDialogStartsTheCareerStep) {
  // Has to be set before launch(), which would otherwise mark the rider as named, and the
  // create-player dialog would not open.
  riderNamed = false;
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NE(TurtorialManager::instance, nullptr);
  // Code outside the menu asks about a running step through TurtorialStatus, so the manager must
  // have entered itself there even while no step runs.
  EXPECT_EQ(TurtorialStatus::current, TurtorialManager::instance);
  EXPECT_FALSE(TurtorialStatus::running());
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::Null);
  EXPECT_FALSE(overlayUp());
  EXPECT_FALSE(frameUp());
  ASSERT_NE(UICreatePlayer::instance, nullptr) << "a first launch asks for the name";
  // No name is typed: pressing the button is enough to mark the rider as named.
  click(UICreatePlayer::instance->btCreate);
  frames(1);
  EXPECT_TRUE(GameData::hasCreateName);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::StartCareer);
  EXPECT_TRUE(overlayUp());
  ASSERT_NE(UIHomePage::instance, nullptr);
  EXPECT_EQ(tutorial().currentBt, UIHomePage::instance->btCareer);
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
  EXPECT_FALSE(UIHomePage::instance->btSetting->isEnabled()) << "the dialog gave the page back, the step holds it";
}

TEST_F(TurtorialManagerTest, ANamedPlayerIsGuidedToTheCareerButtonWhichEndsTheStepForGood) {
  ASSERT_NO_FATAL_FAILURE(launchNamed());
  UIHomePage* page = UIHomePage::instance;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(tutorial().isInTurtorial);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::StartCareer);
  EXPECT_TRUE(overlayUp());
  EXPECT_FALSE(frameUp()) << "the career button stands alone above the overlay";
  EXPECT_EQ(tutorial().currentBt, page->btCareer);
  EXPECT_TRUE(page->btCareer->isEnabled());
  for (rv::UIButton* b : {page->btQuickGame, page->btMoreGame, page->btSetting, page->btDailyBonus, page->btVRMode})
    EXPECT_FALSE(b->isEnabled()) << b->gameObject().name();

  // The back key is held: no quit dialog over the step.
  panels().onBackKey();
  frames(1);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::exitResource));
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);

  click(page->btCareer);
  // Read before any frame runs, so the click itself has to pass the step. The change of screen is
  // given two frames.
  EXPECT_TRUE(GameData::readHadPassTutorial(0));
  frames(2);
  EXPECT_EQ(GlobalData::gameState, GameState::CareerUI);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::FirstCity) << "the map's own step follows";
  ASSERT_NE(tutorial().txtTouchToContinue, nullptr);
  EXPECT_TRUE(tutorial().txtTouchToContinue->activeInHierarchy()) << "the hint comes back with the next step";

  // The fixture still leaves the steps open on this second launch, so the passed state can come
  // only from the save folder.
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_TRUE(GameData::readHadPassTutorial(0)) << "saved";
  EXPECT_FALSE(tutorial().isInTurtorial) << "a passed step never returns";
  EXPECT_TRUE(UIHomePage::instance->btVRMode->isEnabled());
}

TEST_F(TurtorialManagerTest, TheOverlayTakesAClickOffTheLiftedButtonAndTheLiftedButtonDrawsAboveIt) {
  ASSERT_NO_FATAL_FAILURE(launchNamed());
  frames(2);
  UIHomePage* page = UIHomePage::instance;
  ASSERT_TRUE(tutorial().isInTurtorial);
  const rv::UIWidget* bg = tutorial().background->getComponent<rv::UIWidget>();
  ASSERT_NE(bg, nullptr);

  EXPECT_TRUE(takesTheHit(hitAtCentreOf(page->btCareer->gameObject()), *page->btCareer));
  for (rv::UIButton* b : {page->btQuickGame, page->btVRMode, page->btSetting}) {
    SCOPED_TRACE(b->gameObject().name());
    // Compared with the overlay's own widget and not through the event handler, since what matters
    // is that the overlay itself stops the finger.
    EXPECT_EQ(hitAtCentreOf(b->gameObject()), bg) << "the overlay lies over every other button";
  }
  // Lifted: its widgets 16 deeper, on a panel at the overlay's depth.
  const rv::UIPanel* lift = page->btCareer->gameObject().getComponent<rv::UIPanel>();
  ASSERT_NE(lift, nullptr);
  // Equal panel depths leave the drawing order to the widgets, which is why the button's widget
  // must also be deeper than the overlay's, as checked next.
  EXPECT_EQ(lift->depth, tutorial().gameObject().getComponent<rv::UIPanel>()->depth);
  EXPECT_GT(depthOf(*page->btCareer), bg->depth);
  // Taken while the step still runs, because the click takes the page and its button away. With
  // the lift of 16 named above, the lifted depth is 18 and the button's own depth is 2.
  const int lifted = depthOf(*page->btCareer);

  click(page->btCareer);
  frames(1);
  // The page goes with the click; before it went, the button was put back.
  EXPECT_EQ(lifted - TurtorialManager::liftDepth, 2) << "the panel's depth for the career button";
}

TEST_F(TurtorialManagerTest, TheFirstVisitOfTheCareerMapGuidesTheFirstCardAndHoldsTheMapAndTopBar) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  menu().setState(GameState::CareerUI);
  // The map hides its row for its first two frames and the step needs its button on screen, so the
  // step cannot be expected at once.
  frames(4);
  UICareerMode* map = UICareerMode::instance;
  ASSERT_NE(map, nullptr);
  ASSERT_NE(UIPublic::instance, nullptr);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::FirstCity);
  EXPECT_EQ(tutorial().currentBt, map->btSelectTrack.front());
  EXPECT_TRUE(map->btSelectTrack.front()->isEnabled());
  EXPECT_FALSE(UIPublic::instance->btBack->isEnabled());
  EXPECT_FALSE(UIPublic::instance->btMoney->isEnabled());
  EXPECT_FALSE(frameUp());
  // The whole card is lifted: its picture lies beside its button.
  rv::GameObject& card = map->btSelectTrack.front()->transform().parent()->gameObject();
  EXPECT_NE(card.getComponent<rv::UIPanel>(), nullptr);

  panels().onBackKey();
  frames(1);
  EXPECT_EQ(GlobalData::gameState, GameState::CareerUI) << "the key is held while the step runs";

  // The flag and the top bar are both checked before another frame runs, so the click alone has to
  // save the step and give the bar back.
  click(map->btSelectTrack.front());
  EXPECT_TRUE(GameData::readHadPassTutorial(1));
  EXPECT_FALSE(GameData::readHadPassTutorial(2)) << "each step saves its own flag";
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
  frames(2);
  EXPECT_EQ(GlobalData::gameState, GameState::SelectMoto);
  menu().setState(GameState::CareerUI);
  frames(2);
  EXPECT_FALSE(tutorial().isInTurtorial) << "the map is not guided again";
}

/// A line of text on screen, pixels from the bottom left: the label's box across, one line's height up.
struct TextBox {
  float left, right, bottom, top;
  // The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and one
  // from 10 to 20 are clear of each other.
  bool overlaps(const TextBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
// Measures the printed text and not the label's box, since the empty margins of a wide box would
// count as overlap. For text of 200 units at 0.5 pixels per unit around x = 400, the result runs
// from 350 to 450.
TextBox textBox(rv::UILabel& l, float unitsToPixels) {
  rv::Vector3 c[4];
  l.worldCorners(c);
  // The laid-out text, centred in the label's box.
  const rv::Vector2 printed = l.printedSize() * unitsToPixels;
  const float cx = (c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f, cy = (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f;
  return {cx - printed.x * 0.5f, cx + printed.x * 0.5f, cy - printed.y * 0.5f, cy + printed.y * 0.5f};
}

TEST_F(TurtorialManagerTest, TheHintSitsBesideTheGuidedButtonClearOfTheScreensTextAndTheBanner) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 480}, std::pair{1920, 1080}}) {
    for (const bool careerMap : {false, true}) {
      const std::string what = std::to_string(width) + "x" + std::to_string(height) + (careerMap ? " map" : " home");
      SCOPED_TRACE(what);
      // Each of the six cases needs a fresh application, so the fixture is torn down and set up by
      // hand. The calls still pair up: the test's own SetUp precedes the first round, and its own
      // TearDown follows the last.
      TearDown();
      SetUp();
      // The size is set before the launch, so that the menu is laid out for it from the start.
      engine().screen().width = width;
      engine().screen().height = height;
      GameData::open(save.path());  // the save folder is the fixture's: every case starts before both steps
      GameData::setHasPassTutorial(0, false);
      GameData::setHasPassTutorial(1, false);
      GameData::saveData();
      if (careerMap) {
        ASSERT_NO_FATAL_FAILURE(launchPastHome());
        menu().setState(GameState::CareerUI);
      } else {
        ASSERT_NO_FATAL_FAILURE(launchNamed());
      }
      frames(4);  // the map may still glide to its card: the hint follows the card each frame
      ASSERT_TRUE(tutorial().isInTurtorial);
      ASSERT_NE(tutorial().currentBt, nullptr);
      const float scale = MainMenuGameControl::instance->thisRoot->transform().localScale().y;  // pixels per unit
      auto* hintLabel = tutorial().txtTouchToContinue->getComponent<rv::UILabel>();
      ASSERT_NE(hintLabel, nullptr);
      const TextBox hint = textBox(*hintLabel, scale);
      // Every other line of text on the screen the step guides, the top bar's included.
      rv::GameObject& screen = careerMap ? UICareerMode::instance->gameObject() : UIHomePage::instance->gameObject();
      std::vector<rv::UILabel*> labels;
      screen.getComponentsInChildren<rv::UILabel>(labels);
      if (UIPublic::instance) UIPublic::instance->gameObject().getComponentsInChildren<rv::UILabel>(labels);
      int checked = 0;
      for (rv::UILabel* l : labels) {
        // A hidden or empty label shows nothing that the hint could cover.
        if (!l->isActiveAndEnabled() || l->text.empty()) continue;
        ++checked;
        EXPECT_FALSE(textBox(*l, scale).overlaps(hint)) << l->gameObject().name() << " \"" << l->text << "\"";
      }
      // Guards against a pass without any comparison: were the labels not found, the loop would
      // check nothing.
      EXPECT_GT(checked, 2);
      // Beside the button: no further than a line from its top or bottom edge, and above the banner's band.
      rv::Vector3 c[4];
      tutorial().currentBt->gameObject().getComponent<rv::UIWidget>()->worldCorners(c);
      const float lo = std::min(c[0].y, c[2].y), hi = std::max(c[0].y, c[2].y);
      // The gap between hint and button on whichever side the hint lies; it turns negative when
      // they overlap. For a button from 100 to 170, a hint from 180 to 200 gives 10, while a hint
      // from 150 to 180 gives 100 - 180 = -80 and fails.
      const float apart = hint.bottom >= hi ? hint.bottom - hi : lo - hint.top;
      EXPECT_GE(apart, 0.f) << "not on the button";
      // The limit of 30 is in layout units, so it is scaled to pixels like the boxes.
      EXPECT_LE(apart, 30.f * scale);
      const BannerSizer::Layout banner =
          BannerSizer::layoutFor(ApiAds::TypeBanner::BANNER, ApiAds::BannerPosition::BAWAH_TENGAH, width, height);
      EXPECT_GE(hint.bottom, static_cast<float>(banner.height));
    }
  }
}

TEST_F(TurtorialManagerTest, EachStepStartsOnlyWhileItsFlagIsClearAndItsButtonIsOnScreen) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  tutorial().onHintUpgrade();
  EXPECT_FALSE(tutorial().isInTurtorial) << "no garage: an overlay with nothing to press would never end";
  fakeGarage();
  struct Case {
    void (TurtorialManager::*hint)();
    TurtorialType type;
    GameState screen;
  };
  // The garage steps run on the home page with the fake garage, because the real garage screen
  // would register itself in its place.
  for (const Case c : {Case{&TurtorialManager::onHintCareerMode, TurtorialType::StartCareer, GameState::HomePage},
                       Case{&TurtorialManager::onHintFirstCity, TurtorialType::FirstCity, GameState::CareerUI},
                       Case{&TurtorialManager::onHintUpgrade, TurtorialType::HintUpgrade, GameState::HomePage},
                       Case{&TurtorialManager::onHintNextMoto, TurtorialType::HintNextMoto, GameState::HomePage},
                       Case{&TurtorialManager::onHintBuySecondMoto, TurtorialType::HintBuySecondMoto,
                            GameState::HomePage}}) {
    // A step's enum value doubles as the index of its saved flag.
    const int flag = static_cast<int>(c.type);
    SCOPED_TRACE(flag);
    // Set before the screen opens, so that arriving there does not start the step by itself. The
    // flag is cleared only once the screen is settled, which leaves the direct call as the sole
    // trigger.
    GameData::setHasPassTutorial(flag, true);
    menu().setState(c.screen);
    frames(5);  // the map settles its row (hidden for two frames) before its cards are on screen
    ASSERT_FALSE(tutorial().isInTurtorial);
    (tutorial().*c.hint)();
    EXPECT_FALSE(tutorial().isInTurtorial) << "passed";
    GameData::setHasPassTutorial(flag, false);
    (tutorial().*c.hint)();
    EXPECT_TRUE(tutorial().isInTurtorial);
    EXPECT_EQ(tutorial().currentTurtorial, c.type);
    // Ends the step without pressing the guided button, whose own action could leave the screen,
    // as the career button does.
    tutorial().onButtonClick();
    EXPECT_FALSE(tutorial().isInTurtorial);
    EXPECT_TRUE(GameData::readHadPassTutorial(flag));
    (tutorial().*c.hint)();
    EXPECT_FALSE(tutorial().isInTurtorial) << "never again";
  }
  // The loop has passed steps 0, 1, 3, 4 and 5, so these three are the flags that must have stayed
  // clear.
  for (int flag : {2, 6, 7}) EXPECT_FALSE(GameData::readHadPassTutorial(flag)) << "set by no step: " << flag;
  // These two values stand for no step, so a start with either must leave the manager idle.
  for (TurtorialType out : {TurtorialType::Null, TurtorialType::Null_End}) {
    tutorial().startTurtorial(out);
    EXPECT_FALSE(tutorial().isInTurtorial);
  }
}

TEST_F(TurtorialManagerTest, ATriggerWhileAStepRunsReplacesItWithoutPassingIt) {
  ASSERT_NO_FATAL_FAILURE(launchNamed());
  ASSERT_EQ(tutorial().currentTurtorial, TurtorialType::StartCareer);
  fakeGarage();
  rv::UIButton* career = UIHomePage::instance->btCareer;
  // Read while the first step still lifts the button, so that the later difference of exactly one
  // lift shows it was put back once.
  const int lifted = depthOf(*career);
  tutorial().onHintUpgrade();
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::HintUpgrade);
  EXPECT_TRUE(tutorial().isInTurtorial);
  EXPECT_FALSE(GameData::readHadPassTutorial(0)) << "replaced, not ended";
  EXPECT_EQ(depthOf(*career), lifted - TurtorialManager::liftDepth) << "the first button is put back";
  // Ends the step that is running now, the upgrade hint, so only flag 3 is set and the career step
  // can still come later.
  tutorial().onButtonClick();
  EXPECT_TRUE(GameData::readHadPassTutorial(3));
  EXPECT_FALSE(GameData::readHadPassTutorial(0));
}

TEST_F(TurtorialManagerTest, AGarageStepGuidesItsButtonInsideTheFrameAndHoldsTheGarage) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  GameData::setHasPassTutorial(1, true);
  // The real garage is opened first because it brings the top bar checked below. It also registers
  // itself, so the fake one has to be registered after it.
  menu().setState(GameState::SelectMoto);
  frames(1);
  // Three buttons on a screen panel under the UI root, as the garage has them.
  rv::GameObject* screen = &engine().createObject("FakeGarage", &panels().transform());
  screen->addComponent<rv::UIPanel>()->depth = 10;
  std::vector<rv::UIButton*> buttons;
  // Buttons 160 wide stand 200 apart, which leaves a gap of 40, so a hit at the centre of one
  // cannot land on its neighbour.
  for (float x : {-200.f, 0.f, 200.f}) {
    rv::GameObject* o = &engine().createObject("bt", &screen->transform());
    o->transform().setLocalPosition({x, -150.f, 0.f});
    auto* s = o->addComponent<rv::UISprite>();
    s->setSize(160.f, 70.f);
    // The depth to which each button must return when its step ends.
    s->depth = 3;
    s->raycastTarget = true;
    buttons.push_back(o->addComponent<rv::UIButton>());
  }
  frames(1);
  FakeGarage garage;
  garage.upgrade = buttons[0];
  garage.next = buttons[1];
  garage.buy = buttons[2];
  TurtorialManager::setGarage(&garage);

  struct Case {
    void (TurtorialManager::*hint)();
    rv::UIButton* button;
    int flag;
  };
  for (const Case c : {Case{&TurtorialManager::onHintUpgrade, garage.upgrade, 3},
                       Case{&TurtorialManager::onHintNextMoto, garage.next, 4},
                       Case{&TurtorialManager::onHintBuySecondMoto, garage.buy, 5}}) {
    SCOPED_TRACE(c.flag);
    // An offset chosen by the test, so that the expected place does not rest on the scene's own
    // values. Only x and y are compared afterwards.
    tutorial().highLightPosOffsetToBt[static_cast<std::size_t>(c.flag)] = {4.f, -2.f, 9.f};
    (tutorial().*c.hint)();
    ASSERT_TRUE(tutorial().isInTurtorial);
    EXPECT_EQ(tutorial().currentBt, c.button);
    EXPECT_FALSE(garage.controlsOn);
    EXPECT_FALSE(UIPublic::instance->btBack->isEnabled());
    ASSERT_TRUE(frameUp()) << "a garage step keeps its frame";
    const rv::Vector3 scale = menu().thisRoot->transform().localScale();
    // The offset is in layout units while positions are in world space, so it is multiplied by the
    // root's scale: at a scale of 0.5, (4, -2) moves the frame by (2, -1).
    const rv::Vector3 want = c.button->transform().position() + rv::Vector3{4.f * scale.x, -2.f * scale.y, 0.f};
    const rv::Vector3 got = tutorial().ojHighLight->transform().position();
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    const rv::Vector2 size = tutorial().highLightSize[static_cast<std::size_t>(c.flag)];
    // Width and height are in layout units already, so the size is compared without the scale.
    EXPECT_FLOAT_EQ(tutorial().ojHighLight->width, size.x);
    EXPECT_FLOAT_EQ(tutorial().ojHighLight->height, size.y);
    frames(1);
    // All three centres are tried at each step: the guided button must take its own hit, and the
    // other two must lose theirs.
    for (rv::UIButton* other : buttons)
      EXPECT_EQ(takesTheHit(hitAtCentreOf(other->gameObject()), *other), other == c.button);

    tutorial().onButtonClick();
    EXPECT_TRUE(GameData::readHadPassTutorial(c.flag));
    EXPECT_TRUE(garage.controlsOn);
    EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
    EXPECT_FALSE(frameUp());
    EXPECT_EQ(depthOf(*c.button), 3);
    // The widget's depth is back at once, but the added panel is checked only after a frame, when
    // its removal has taken effect.
    frames(1);
    EXPECT_EQ(c.button->gameObject().getComponent<rv::UIPanel>(), nullptr) << "its lift goes with the step";
  }
  EXPECT_FALSE(GameData::readHadPassTutorial(2)) << "no garage step sets the start step's flag";
}

TEST_F(TurtorialManagerTest, TheGaragesUpgradeNextBikeAndBuyStepsComeInOrderOnceTheStartStepIsPassed) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  GameData::setMoney(100000);
  // Level 5 is one upgrade below the top, so a single upgrade brings bike 0 to level 6 and makes
  // the next-bike step due.
  GameData::setMotoLevel(0, 5);
  GameData::setHasPassTutorial(1, true);  // past the map's step
  GameData::saveData();
  menu().setState(GameState::SelectMoto);
  frames(2);
  ASSERT_NE(UISelectMoto::instance, nullptr);
  EXPECT_EQ(TurtorialManager::garage(), UISelectMoto::instance);
  EXPECT_FALSE(tutorial().isInTurtorial) << "no step of the game passes the start step, so the garage guides nothing";
  menu().setState(GameState::CareerUI);
  frames(2);
  EXPECT_EQ(TurtorialManager::garage(), nullptr) << "the garage went with its screen";

  // Set by hand because no step sets this flag, and the garage guides nothing while it is clear.
  GameData::setHasPassTutorial(2, true);
  menu().setState(GameState::SelectMoto);
  frames(2);
  // Fetched again, since the earlier garage went with its screen and a pointer to it would be
  // stale.
  UISelectMoto* garage = UISelectMoto::instance;
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::HintUpgrade);
  EXPECT_EQ(tutorial().currentBt, garage->btUpgrade);
  EXPECT_TRUE(frameUp());
  EXPECT_TRUE(garage->btUpgrade->isEnabled());
  EXPECT_FALSE(garage->btNext->isEnabled());
  EXPECT_FALSE(garage->btStart->isEnabled());
  EXPECT_FALSE(UIPublic::instance->btBack->isEnabled());
  panels().onBackKey();
  frames(1);
  EXPECT_EQ(GlobalData::gameState, GameState::SelectMoto) << "the key is held";

  // One press both passes the step and begins the upgrade. The level does not rise yet; that waits
  // for the clock.
  click(garage->btUpgrade);
  EXPECT_TRUE(GameData::readHadPassTutorial(3));
  EXPECT_TRUE(GameData::readIsMotoUpgrade(0));
  EXPECT_FALSE(tutorial().isInTurtorial);
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());

  // The wall clock finishes the last upgrade: bike 0 at the top, bike 1 not owned.
  clock.advance(test::DAY);
  // The garage notices the finished upgrade while these frames run, raises the level from 5 to 6
  // and starts the next step without a click.
  frames(2);
  ASSERT_EQ(GameData::readMotoLevel(0), 6);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::HintNextMoto);
  EXPECT_EQ(tutorial().currentBt, garage->btNext);
  EXPECT_TRUE(garage->btNext->isEnabled());
  EXPECT_FALSE(garage->btPrevious->isEnabled());

  // This click passes one step and starts the following one before any frame runs, so the manager
  // goes straight from the next-bike step to the buy step.
  click(garage->btNext);
  EXPECT_TRUE(GameData::readHadPassTutorial(4));
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::HintBuySecondMoto) << "bike 1 is shown and not owned";
  EXPECT_TRUE(tutorial().isInTurtorial);
  EXPECT_EQ(tutorial().currentBt, garage->btBuy);
  EXPECT_TRUE(garage->btBuy->isEnabled());
  EXPECT_FALSE(garage->btNext->isEnabled());

  click(garage->btBuy);
  EXPECT_TRUE(GameData::readHadPassTutorial(5));
  EXPECT_TRUE(GameData::readIsMotoBuy(1));
  EXPECT_FALSE(tutorial().isInTurtorial);
  for (int flag : {6, 7}) EXPECT_FALSE(GameData::readHadPassTutorial(flag)) << flag;

  run(2.f);  // the purchase animation
  // Leaving and coming back builds the garage anew, which gives every step another chance to start
  // and shows that the flags hold them back.
  menu().setState(GameState::CareerUI);
  frames(2);
  menu().setState(GameState::SelectMoto);
  frames(2);
  EXPECT_FALSE(tutorial().isInTurtorial) << "every garage step is passed";
}

TEST_F(TurtorialManagerTest, ThePulseOfTheFramePlaysOnWhileTheGameIsPaused) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  rv::GameObject* screen = &engine().createObject("FakeGarage", &panels().transform());
  rv::GameObject* o = &engine().createObject("bt", &screen->transform());
  o->addComponent<rv::UISprite>()->setSize(160.f, 70.f);
  FakeGarage garage;
  garage.upgrade = o->addComponent<rv::UIButton>();
  TurtorialManager::setGarage(&garage);
  frames(1);
  tutorial().onHintUpgrade();
  ASSERT_TRUE(frameUp());
  // Stopped only after the step has started, so what is tested is the pulse and not the start of a
  // step during a pause.
  engine().time().timeScale = 0.f;
  auto* anim = tutorial().ojHighLight->gameObject().getComponent<rv::UIAnimation>();
  ASSERT_NE(anim, nullptr);
  std::vector<float> scales;
  // Ten frames are 0.2 s of real time. Comparing the last scale with the first is enough to show
  // growth, and a frozen animation would give equal values.
  for (int i = 0; i < 10; ++i) {
    frames(1);
    scales.push_back(tutorial().ojHighLight->transform().localScale().x);
  }
  engine().time().timeScale = 1.f;
  EXPECT_GT(scales.back(), scales.front()) << "the frame grows on real time";
  // Ended while the local garage still exists, because ending a step gives the controls back to
  // the registered garage.
  tutorial().endTurtorial();
}

TEST_F(TurtorialManagerTest, AStepWhoseScreenGoesIsLeftUnpassedAndItsOverlayGoesWithIt) {
  ASSERT_NO_FATAL_FAILURE(launchNamed());
  ASSERT_NE(tutorial().currentBt, nullptr);
  // The page is destroyed under the running step (a state switch from code).
  menu().setState(GameState::QuickStart);
  // Gives the manager frames in which to find that its button is gone; nothing here ends the step
  // by a call.
  frames(2);
  EXPECT_EQ(tutorial().currentBt, nullptr);
  EXPECT_FALSE(tutorial().isInTurtorial);
  EXPECT_FALSE(overlayUp()) << "nothing is left above it to end it";
  EXPECT_FALSE(GameData::readHadPassTutorial(0)) << "left, not passed";
  ASSERT_NE(UIPublic::instance, nullptr);
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
  // Flag 0 stayed clear when the page went, so opening the home page again has to start the same
  // step.
  menu().setState(GameState::HomePage);
  frames(2);
  EXPECT_EQ(tutorial().currentTurtorial, TurtorialType::StartCareer) << "the next visit guides it again";
}

TEST_F(TurtorialManagerTest, AStepWhoseButtonIsHiddenDoesNotStart) {
  ASSERT_NO_FATAL_FAILURE(launchPastHome());
  FakeGarage& garage = fakeGarage();
  garage.upgrade->gameObject().setActive(false);  // as the garage hides it on a bike at the top level
  tutorial().onHintUpgrade();
  EXPECT_FALSE(tutorial().isInTurtorial);
  // The repeated call differs from the first only in the button being shown, which proves that its
  // visibility was what held the step back.
  garage.upgrade->gameObject().setActive(true);
  tutorial().onHintUpgrade();
  EXPECT_TRUE(tutorial().isInTurtorial);
}

TEST_F(TurtorialManagerTest, ADelayedEndWaitsItsTimeThenEndsTheRunningStep) {
  ASSERT_NO_FATAL_FAILURE(launchNamed());
  // Raised by hand so that the check at the end can show that ending the step clears it.
  tutorial().hasTouch = true;
  tutorial().delayEndTurtorial(0.5f);
  // 0.3 s is short of the 0.5 s delay; the second run brings the total to 0.7 s, past it, and both
  // leave several frames of margin.
  run(0.3f);
  EXPECT_TRUE(tutorial().isInTurtorial);
  run(0.4f);
  EXPECT_FALSE(tutorial().isInTurtorial);
  EXPECT_FALSE(tutorial().hasTouch);
  EXPECT_TRUE(GameData::readHadPassTutorial(0));
}

}  // namespace
}  // namespace rivora
