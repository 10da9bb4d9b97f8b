/*
 * Carries the main menu from waking to its first panel, then switches panels and glides the
 * camera. Waking publishes the controller as the current scene entry; starting reads the shared
 * data, updates the day, sale and report records and saves them. The first panel comes from init,
 * reached through the launch wait, a finished overlay or a skipped one. Panel calls go to
 * UIControlInMainMenu and do nothing while it is null. The current state lives in GlobalData, so
 * it outlasts this scene's controller.
 */
#include "menu/MainMenuGameControl.h"

#include <algorithm>
#include <string>

#include "bike/PlayerControlInMenu.h"
#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "loading/Loading.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIVRHintWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"
#include "race/Timer.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sound/AudioController.h"

namespace rivora {

MainMenuGameControl* MainMenuGameControl::instance = nullptr;
bool MainMenuGameControl::hasGlobalInit = false;
bool MainMenuGameControl::hasGetDeviceData = false;

namespace {

const rv::WallClock* menuClock = nullptr;

UIControlInMainMenu* panels() { return UIControlInMainMenu::instance; }

}  // namespace

void MainMenuGameControl::setClock(const rv::WallClock* clock) { menuClock = clock; }

const rv::WallClock& MainMenuGameControl::clock() { return menuClock ? *menuClock : rv::WallClock::current(); }

void MainMenuGameControl::reset() {
  hasGlobalInit = false;
  hasGetDeviceData = false;
  isVrBack = false;
  UIVRHintWindow::hasShownTiltNotice = false;
  menuClock = nullptr;
}

int MainMenuGameControl::dateNumber(const rv::LocalDateTime& date) {
  // The digits joined as text, so 2024-01-11 and 2024-11-01 both read 2024111: the stored dates have always
  // been written this way, and a day check only needs "not the same as last time".
  const std::string digits = std::to_string(date.year) + std::to_string(date.month) + std::to_string(date.day);
  return std::stoi(digits);
}

int MainMenuGameControl::getCurrentDate() const { return dateNumber(clock().now()); }

std::int64_t MainMenuGameControl::nowSeconds() const { return Timer::secondsSinceYearOne(clock().now()); }

// Asking also stores the day, so a second call on the same date returns true; dayCheck keeps the
// first answer in newDay_. The test is for equality, so a clock set back to an earlier day counts
// as a new day too.
bool MainMenuGameControl::isToday() {
  const int today = getCurrentDate();
  if (today == GameData::readCurrentDate()) return true;
  GameData::setCurrentDate(today);
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

void MainMenuGameControl::awake() {
  instance = this;
  SceneEntry::current = this;
  if (!hasGetDeviceData) {
    hasGetDeviceData = true;
    GlobalData::isGoodDevice = Platform::isGoodDevice();
  }
}

void MainMenuGameControl::onDestroy() {
  // Comparing with this protects a newer menu's pointers when an older controller is destroyed
  // after the newer one has woken.
  if (SceneEntry::current == this) SceneEntry::current = nullptr;
  if (instance == this) instance = nullptr;
}

void MainMenuGameControl::start() {
  GameController::debugMode2 = false;
  mainCamera = rv::Camera::main(engine());
  // The data has to be in place before the steps below, which test and change GameData. Among
  // those steps dayCheck must precede firstPlay, and firstDate must precede secondDayReport.
  globalInit();
  GlobalData::init();
  // The wait is started until it has completed once in this process. Before that autoContinue does
  // nothing, so a finished overlay cannot open the panel early; disableFakeloading does so,
  // initDelay after the wait.
  if (!Platform::hasWaitFakeLoadingOver)
    invoke("disableFakeloading", Platform::lanuchWaitTime, [this] { disableFakeloading(); });
  dayCheck();
  firstPlay();
  saleWindow();
  firstDate();
  secondDayReport();
  showCurrentMoto();
  GameData::saveData();
  AchievementData::getAchievementData();
  if (initAfterStart_) {
    initAfterStart_ = false;
    init();
  }
}

void MainMenuGameControl::globalInit() {
  if (hasGlobalInit) return;
  hasGlobalInit = true;
  if (engine().hasResources()) {
    AchievementData::init(engine().resources());
    LevelData::init(engine().resources());
    MotoData::init(engine().resources());
  }
  GameData::init();
  LevelData::getLevels();
}

void MainMenuGameControl::disableFakeloading() {
  Platform::hasWaitFakeLoadingOver = true;
  invoke("init", initDelay, [this] { init(); });
}

void MainMenuGameControl::autoContinue() {
  if (Platform::hasWaitFakeLoadingOver) init();
}

void MainMenuGameControl::overlaySkipped() {
  // Back on the home page from another scene: no launch wait of this scene will open the panel, so it opens here.
  // (On the first menu of the process the launch wait does it.)
  if (!Platform::hasWaitFakeLoadingOver && !isVrBack) return;
  isVrBack = false;
  // The overlay may start before this controller: the panel waits for the start-up's data and day check.
  if (started())
    init();
  else
    initAfterStart_ = true;
}

void MainMenuGameControl::dayCheck() {
  // Kept in a member because init may read it much later, after the launch wait, when asking
  // isToday again would return true.
  newDay_ = !isToday();
  if (!newDay_) return;
  GameData::setHasGetDailyBonus(false);
  GameData::setRewardVideoCount(0);
  const int day = GameData::GetAppOpenDay() + 1;
  GameData::SetAppOpenDay(day);
  GameData::setDailyBonusDay(day);
}

// Has to follow dayCheck, which may just have raised the open-day count. Setting it to 0 here
// makes the next new day count as 1; the daily bonus day set there is kept.
void MainMenuGameControl::firstPlay() {
  if (!GameData::isFirstPlay) return;
  GameData::setStartSaleTime(nowSeconds());
  GameData::setIsFirstPlay(false);
  GameData::SetAppOpenDay(0);
}

void MainMenuGameControl::saleWindow() {
  if (GameData::hasBuySale || GameData::isOnSale) return;
  // Both ends are excluded: with a start of 0, seconds 1 to 86399 are inside. A start that
  // firstPlay stamped in this same second is not inside yet.
  auto inside = [](std::int64_t now) {
    return GameData::startSaleTime < now && now < GameData::startSaleTime + saleWindowSeconds;
  };
  const std::int64_t now = nowSeconds();
  if (inside(now)) {
    GameData::setIsOnSale(true);
    return;
  }
  // Whole slots up to the first start not below now (counted, not stepped: a start of 0 is 300 000 slots away).
  if (GameData::startSaleTime < now) {
    // Adding saleSlotSeconds - 1 rounds the division up. With a start of 0 and now at 200000,
    // 372799 / 172800 gives 2 slots and the start becomes 345600; at exactly 172800 it gives 1.
    const std::int64_t slots = (now - GameData::startSaleTime + saleSlotSeconds - 1) / saleSlotSeconds;
    GameData::startSaleTime += slots * saleSlotSeconds;
  }
  GameData::setStartSaleTime(GameData::startSaleTime);  // the setter keeps the value in memory too
  // The start is no longer below the earlier reading and the test is strict, so this needs the
  // clock to have moved on since.
  if (inside(nowSeconds())) {
    GameData::setIsOnSale(true);
  }
}

void MainMenuGameControl::firstDate() {
  if (GameData::hasSetFirstDate) return;
  GameData::setFirstDate(getCurrentDate());
  GameData::setHasSetFirstDate(true);
}

void MainMenuGameControl::secondDayReport() {
  // Any date other than the first qualifies, so a player who returns after a week is reported
  // then, once.
  if (GameData::hasLogSecondDayData || getCurrentDate() == GameData::firstDate) return;
  int level = 0;
  while (level < GameData::countLevel && GameData::isLevelUnlock[static_cast<std::size_t>(level)]) ++level;
  // The loop counts the unbroken run of unlocked levels, and one less is the last one's index.
  // Three unlocked send 2; none sends 0, as one does.
  Platform::flurryEvent_onLogLevelSecondDay(std::max(0, level - 1));
  constexpr int reportedBikes = 10;
  int moto = 0;
  while (moto < reportedBikes && GameData::isMotoBuy[static_cast<std::size_t>(moto)]) ++moto;
  // Only an unbroken run counts here too: owning bikes 0, 1 and 4 reports bike 1. With none bought
  // the index stays 0, not -1.
  moto = std::max(0, moto - 1);
  Platform::flurryEvent_onLogMotoLevel(moto, GameData::motoLevel[static_cast<std::size_t>(moto)]);
  GameData::setHasLogSecondDayData(true);
}

void MainMenuGameControl::showCurrentMoto() {
  // The stand shows the current bike once the garage has its turntable; until then it holds the first bike, and
  // the rider on it wears the colour of the current one.
  rv::Log::debug("MainMenu: current bike ", GlobalData::currentPlayerMotoID);
  if (PlayerControlInMenu* rider = PlayerControlInMenu::instance) {
    rider->init();
    rider->show();
  }
}

void MainMenuGameControl::init() {
  // A state left in GlobalData is reopened without touching previousState, the banner or the
  // dialogs. From Null, the home page opens and gameState becomes HomePage, so a second init takes
  // this first branch.
  if (GlobalData::gameState != GameState::Null) {
    setState_2(GlobalData::gameState, false);
  } else {
    setState_2(GameState::HomePage, true);
    ApiAds::ShowBanner();
    if (!GameData::hasCreateName) showCreateName();
    if (newDay_ && GameData::readHadPassTutorial(0)) showDailyBonus();
  }
  playMenu();
}

// ---------------------------------------------------------------------------------------------------------------
// The state switch

void MainMenuGameControl::setState(GameState state) { setState_2(state, true); }

void MainMenuGameControl::setState_2(GameState state, bool changePreviousState) {
  // Cleared on each switch before the new panel opens. The gold, money and achievement marks have
  // no hide call in this class, so they are dropped here.
  if (UIControlInMainMenu* p = panels()) {
    p->isShowGold = false;
    p->isShowMoney = false;
    p->isShowPopWindow = false;
    p->isShowAchievement = false;
  }
  // Null becomes HomePage first, so previousState never receives Null here: opening SelectMoto
  // from Null leaves previousState at HomePage.
  if (GlobalData::gameState == GameState::Null) GlobalData::gameState = GameState::HomePage;
  if (changePreviousState) GlobalData::previousState = GlobalData::gameState;
  GlobalData::gameState = state;
  UIControlInMainMenu* p = panels();
  switch (state) {
    case GameState::HomePage: if (p) p->showHomePage(); break;
    case GameState::CareerUI: if (p) p->showSecondary(); break;
    case GameState::QuickStart: if (p) p->showSelectTrack(); break;
    case GameState::SelectMoto: if (p) p->showSelectMoto(); break;
    case GameState::FreePlay: Loading::loadLevel(engine(), "FreePlayScene"); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Wrappers

void MainMenuGameControl::showCreateName() { if (panels()) panels()->showCreateName(); }
void MainMenuGameControl::showDailyBonus() { if (panels()) panels()->showDailyBonus(); }
void MainMenuGameControl::hideDailyBonus() { if (panels()) panels()->hideDailyBonus(); }
void MainMenuGameControl::showSale() { if (panels()) panels()->showSale(); }
void MainMenuGameControl::hideSale() { if (panels()) panels()->hideSale(); }
void MainMenuGameControl::showSetting() { if (panels()) panels()->showSetting(); }
void MainMenuGameControl::hideSetting() { if (panels()) panels()->hideSetting(); }
void MainMenuGameControl::showVrHintWindow() { if (panels()) panels()->showVrHintVindow(); }
void MainMenuGameControl::hideVrHintWindow() { if (panels()) panels()->hideVrHintWindow(); }
void MainMenuGameControl::showVrPopWindow() { if (panels()) panels()->showVrPopWindow(); }
void MainMenuGameControl::hideVrPopWindow() { if (panels()) panels()->hideVrPopWindow(); }

void MainMenuGameControl::showAchievement() {
  if (!panels()) return;
  panels()->isShowAchievement = true;
  panels()->showAchievement();
}

void MainMenuGameControl::showGold() {
  if (!panels()) return;
  panels()->isShowGold = true;
  panels()->showGold();
}

void MainMenuGameControl::showMoney() {
  if (!panels()) return;
  panels()->isShowMoney = true;
  panels()->showMoney();
}

void MainMenuGameControl::showPopWindow() {
  if (!panels()) return;
  panels()->isShowPopWindow = true;
  panels()->showPopWindow();
}

void MainMenuGameControl::hidePopWindow() {
  if (!panels()) return;
  panels()->isShowPopWindow = false;
  panels()->hidePopWindow();
}

void MainMenuGameControl::playMenu() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Menu);
}

// ---------------------------------------------------------------------------------------------------------------
// The camera glide

void MainMenuGameControl::update() { glideCamera(); }

void MainMenuGameControl::glideCamera() {
  // motoToCenter wins when both flags are set. Arrival clears only the chosen flag, so the glide
  // to cameraNormalPos then follows.
  bool* flag = motoToCenter ? &motoToCenter : motoToLeft ? &motoToLeft : nullptr;
  if (!flag || !mainCamera) return;
  const rv::Vector3 target = motoToCenter ? cameraRefitPos : cameraNormalPos;
  rv::Transform& cam = mainCamera->transform();
  // Each frame covers a share of the remaining way, so the camera slows as it nears. With
  // deltaTime 0.02, speed 10 and timeFactor 0.5 the share is 0.1.
  cam.setPosition(rv::Vector3::lerp(cam.position(), target, time().deltaTime * cameraTransSpeed * timeFactor));
  // Grown after the move, so from 0 the first frame stands still and about 20 frames reach full
  // speed. Nothing here sets it back; a later glide eases in only if a caller zeroes it.
  timeFactor = std::min(1.f, timeFactor + 0.05f);
  if (rv::Vector3::distance(cam.position(), target) < cameraArriveDistance) *flag = false;
}

}  // namespace rivora
