#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace rivora {

/// The garage's prices and rules: what each of the 15 bikes is called and costs, what unlocks its purchase, what a
/// colour and a finished upgrade cost in diamonds, and the steps the garage's achievements reach. Bikes 0..9 are
/// the normal group, each bought once the bike before it is at the top level; bikes 10..14 the special group, each
/// bought once its career level is unlocked. Reads the saved progress (GameData), writes nothing.
class MotoShop {
 public:
  MotoShop() = delete;

  static constexpr int motoCount = 15;
  static constexpr int firstSpecial = 10;
  static constexpr int topLevel = 6;
  /// Diamonds per colour.
  static constexpr int colorCost = 20;
  /// Seconds of a running upgrade that one diamond finishes (each started block costs one).
  static constexpr int timeValuePerGold = 20;
  /// What the garage's rewarded video pays.
  static constexpr int videoMoney = 600;
  static constexpr int videoGold = 8;

  static const std::array<const char*, motoCount> motoNameStr;
  /// Price in money.
  static const std::array<int, motoCount> motoValue;
  /// The career level whose unlock allows buying a special bike; 0 for the normal group.
  static const std::array<int, motoCount> unlockLevel;

  static bool isSpecial(int motoID) { return motoID >= firstSpecial && motoID < motoCount; }
  /// The purchase condition of `motoID` holds in the saved progress (bike 0 always; false outside 0..14).
  static bool canBuy(int motoID);
  /// What the garage says while the condition does not hold ("" for bike 0 or outside 0..14).
  static std::string conditionHint(int motoID);
  /// Diamonds that finish an upgrade with `secondsLeft` to go: one per started 20 s, 0 when nothing is left.
  static int finishCost(std::int64_t secondsLeft);
  /// "HH:MM:SS" of a countdown (hours past 99 keep their digits); negative counts read as 0.
  static std::string formatTimeLeft(std::int64_t secondsLeft);

  // Reached steps of the garage's achievements; -1 below the first step.
  /// Achievement 5, by bikes owned.
  static int bikesOwnedStep(int owned);
  /// Achievement 6, by colours bought.
  static int coloursBoughtStep(int bought);
  /// Achievement 7, by upgrades started; `current` is kept below 5 upgrades.
  static int upgradesStep(int upgrades, int current);
};

}  // namespace rivora
