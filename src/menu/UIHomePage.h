#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The menu's first screen: career, quick race, free ride, more games, settings and a screenshot share. It also
/// ends a running sale when its time is up and shows the sale button with its countdown while one runs, and can
/// show a short connection hint ("UI/UIHintConnection"). The panel manager switches its buttons off while a
/// dialog lies over it. Made from "UI/UIHomePage" (this component on the panel's root); hiding destroys it.
///
/// The page asks for 50 frames a second (rv::Screen::targetFrameRate); a desktop window paced by vsync keeps the
/// display's own rate (a 50 Hz cap on a 60 Hz display would show every sixth frame twice), so the request matters
/// only to a loop without vsync.
class UIHomePage : public rv::Behaviour<UIHomePage> {
 public:
  static constexpr const char* hintConnectionResource = "UI/UIHintConnection";
  static constexpr int targetFrameRate = 50;
  /// The connection hint goes after this long, s of scaled time.
  static constexpr float hintNetSeconds = 3.f;
  static constexpr const char* showAnimation = "HomeClick_1";

  static UIHomePage* instance;

  UIHomePage() = default;
  UIHomePage(const UIHomePage&) = default;

  // --- from the panel resource; a missing one is skipped ---
  rv::UIButton* btCareer = nullptr;
  rv::UIButton* btQuickGame = nullptr;
  rv::UIButton* btMoreGame = nullptr;
  rv::UIButton* btSetting = nullptr;
  /// The screenshot share.
  rv::UIButton* btDailyBonus = nullptr;
  /// The garage for free ride.
  rv::UIButton* btVRMode = nullptr;
  /// The VR ride: its hint dialog (UIVRHintWindow::open).
  rv::UIButton* btVR = nullptr;
  /// The sale offer, shown with `saleTimeLabel` (its time left, "HH:MM:SS") while a sale runs.
  rv::UIButton* btSale = nullptr;
  rv::UILabel* saleTimeLabel = nullptr;
  /// Length of a sale, h.
  int saleHour = 48;

  /// The connection hint while it exists.
  rv::GameObject* uiHintConnection = nullptr;
  /// Seconds left of the running sale.
  std::int64_t timeLeft = 0;

  void show();
  void hide();
  void enableControl();
  void disableControl();

  // --- button handlers ---
  void goToCareerMode();
  void goToQuickGame();
  void goToVrMode();
  void moreGame();
  void goToSetting();
  void dailyBonus();
  void sale();

  /// Shows the connection hint for 3 s.
  void hintNet();
  void hideHintNet();

  /// "HH:MM:SS" of `seconds` (hours past 99 keep their digits).
  static void formatTimeLeft(std::int64_t seconds, std::string& out);

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  /// Ends a sale whose time is up, and keeps the sale button and its countdown in step.
  void updateSale();
  rv::Routine shareScreenshot();
  std::int64_t shownSeconds_ = -1;
};

}  // namespace rivora
