#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/SceneEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/core/WallClock.h"

namespace rv {
class Camera;
class GameObject;
class UIRoot;
}  // namespace rv

namespace rivora {

/// The main menu scene's controller: the one-time set-up of the game's data, the day check that drives the daily
/// bonus, the sale window and the reward-video allowance, the menu's state switch, and the camera's glide between
/// its two places. It is the menu's scene entry: the loading overlay hands over to `init`, which opens the first
/// panel (the one a race left in GlobalData::gameState, else the home page).
///
/// The day check reads the wall clock (`setClock`; the installed one, rv::WallClock::current, unless set). The
/// saved progress must be bound to its store (GameData::open) before the first menu of the process.
class MainMenuGameControl : public rv::Behaviour<MainMenuGameControl>, public SceneEntry {
 public:
  /// A sale can begin only inside the first day (s) of each two-day slot (s) counted from the first launch.
  static constexpr std::int64_t saleWindowSeconds = 86400;
  static constexpr std::int64_t saleSlotSeconds = 172800;
  /// Seconds of scaled time between the end of the launch wait and the first panel.
  static constexpr float initDelay = 0.5f;
  /// The camera glide stops this close to its target, m.
  static constexpr float cameraArriveDistance = 0.1f;

  static MainMenuGameControl* instance;
  /// The data tables and the saved progress have been read (once per process).
  static bool hasGlobalInit;
  /// The device's memory has been judged (once per process, when the first menu wakes).
  static bool hasGetDeviceData;
  /// The headset mode came back to the menu with the back key (kept in GlobalData, where the VR ride sets it).
  static inline bool& isVrBack = GlobalData::isVrBack;

  MainMenuGameControl() = default;
  MainMenuGameControl(const MainMenuGameControl&) = default;

  // --- from the scene ---
  /// The garage object; its child "motoShowPlatform" holds the bike on show.
  rv::GameObject* garage = nullptr;
  /// The UI root; panels read its design size to fit their scroll areas to the screen.
  rv::UIRoot* thisRoot = nullptr;
  /// The camera's two places, world m: facing the bike, and moved aside for the garage's panels.
  rv::Vector3 cameraNormalPos;
  rv::Vector3 cameraRefitPos;
  bool motoToCenter = false;  ///< glide to cameraRefitPos
  bool motoToLeft = false;    ///< glide to cameraNormalPos
  /// Glide speed, 1/s: the share of the way covered per second at full speed.
  float cameraTransSpeed = 10.f;
  /// Ease-in of the glide, 0..1, grown by 0.05 a frame.
  float timeFactor = 0.f;
  /// Taken at the first frame.
  rv::Camera* mainCamera = nullptr;

  // --- the state switch ---
  /// Switches to `state`, remembering the current one as the previous.
  void setState(GameState state);
  void setState_2(GameState state, bool changePreviousState);
  /// Opens the first panel: the state a race or another scene left, else the home page with its banner, the
  /// create-player dialog on a first run and the daily bonus on a new day; then the menu music.
  void init();
  /// The loading overlay counted to 100 %: the first panel, once the launch wait is over.
  void autoContinue() override;
  /// The overlay went at once (the home page, or no state yet): the first panel now when the menu came back from
  /// another scene.
  void overlaySkipped() override;

  // --- the day check ---
  /// False on the first call of a new day (which stores the day), true after that on the same day.
  bool isToday();
  /// Today's date number (the digits of year, month and day joined without leading zeros).
  int getCurrentDate() const;
  static int dateNumber(const rv::LocalDateTime& date);
  /// The wall clock now, s since 0001-01-01 00:00 local time.
  std::int64_t nowSeconds() const;
  /// The clock the day check and the sale window read; null restores the system clock. It must outlive its use.
  static void setClock(const rv::WallClock* clock);
  static const rv::WallClock& clock();

  // --- panels, forwarded to the panel manager ---
  void showCreateName();
  void showDailyBonus();
  void hideDailyBonus();
  void showSale();
  void hideSale();
  void showSetting();
  void hideSetting();
  void showVrHintWindow();
  void hideVrHintWindow();
  void showVrPopWindow();
  void hideVrPopWindow();
  void showAchievement();
  void showGold();
  void showMoney();
  void showPopWindow();
  void hidePopWindow();
  void playMenu();

  /// The start-up's day check found a new day (the daily bonus may open).
  bool foundNewDay() const { return newDay_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// Back to the process-start state (tests and relaunches in one process).
  static void reset();

 private:
  void globalInit();
  void disableFakeloading();
  void dayCheck();
  void firstPlay();
  void saleWindow();
  void firstDate();
  void secondDayReport();
  void showCurrentMoto();
  void glideCamera();

  bool newDay_ = false;
  bool initAfterStart_ = false;
};

}  // namespace rivora
