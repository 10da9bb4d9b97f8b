#pragma once
#include <array>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The daily bonus dialog over the home page: a calendar of seven tiles, one of which can be collected on a new
/// day. Made from "UI/UIDailyBonus" (this component on the panel's root); the tiles are the children "tile0" ..
/// "tile6", each with a button "btGet", an amount label "bonusValueTXT", a caption "daysIcon" and a collected mark
/// "getIcon" (a tile missing a part skips it). Hiding destroys it.
///
/// The stored bonus day counts the new days since the first launch and has no upper bound, while the calendar has
/// seven tiles: a day index above 6 is shown and paid as its tile in a repeating week (day 9 is tile 2), and what is
/// recorded as collected is the day index itself, so the count of collected bonuses (achievement 0) keeps growing.
class UIDailyBonus : public rv::Behaviour<UIDailyBonus> {
 public:
  static constexpr int tileCount = 7;
  static constexpr const char* tileName = "tile";

  static UIDailyBonus* instance;

  UIDailyBonus() = default;
  UIDailyBonus(const UIDailyBonus&) = default;

  // --- found when the panel wakes ---
  std::array<rv::UIButton*, tileCount> btGet{};
  rv::UIButton* btClose = nullptr;
  /// What each tile pays: tiles 2, 4 and 5 in money, the others in diamonds.
  std::array<int, tileCount> bonusValue{5, 10, 3000, 15, 4000, 5000, 30};
  std::array<rv::UILabel*, tileCount> bonusValueTXT{};
  /// The tile captions ("day N", or "claim" on the tile of today).
  std::array<rv::UILabel*, tileCount> daysIcon{};
  /// The collected marks.
  std::array<rv::GameObject*, tileCount> getIcon{};

  /// The tile that can be collected now, or -1.
  int currentDay = -1;
  /// The day index last collected (-1: none yet).
  int hasGetDay = -1;

  /// The tile a stored day index shows: its place in a repeating week; -1 for none (a negative index).
  static int tileOf(int day);
  /// Tile `tile` pays money (else diamonds).
  static bool paysMoney(int tile);

  void show();
  void hide();
  /// Reads the stored day and last collection and sets the tiles' marks, captions and the one enabled button.
  void refreshBt();
  /// Collects today's tile (only its button is enabled).
  void getBonus();
  void close();
  void enableControl();
  void disableControl();

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace rivora
