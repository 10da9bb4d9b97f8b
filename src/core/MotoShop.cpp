#include "core/MotoShop.h"

#include <cstdio>

#include "core/GameData.h"

namespace rivora {

const std::array<const char*, MotoShop::motoCount> MotoShop::motoNameStr = {
    "VARIO DRAG",  "JUPITER MX DRAG", "SCOOPY DRAG",      "JUPITER Z DRAG",    "NMAX DRAG",
    "SATRIA FU DRAG", "RX KING DRAG", "TIGER DRAG",       "NINJA DRAG",        "NINJA RR DRAG",
    "MIO DRAG",    "CB HEREX DRAG",   "GL PETRONAS DRAG", "SATRIA HEREX DRAG", "KLX DRAG"};

const std::array<int, MotoShop::motoCount> MotoShop::motoValue = {
    0, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 20000, 35000, 30000, 35000, 40000};

const std::array<int, MotoShop::motoCount> MotoShop::unlockLevel = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 15, 20, 25, 30};

bool MotoShop::canBuy(int motoID) {
  if (motoID < 0 || motoID >= motoCount) return false;
  if (motoID == 0) return true;
  if (isSpecial(motoID)) return GameData::readIsLevelUnlock(unlockLevel[static_cast<std::size_t>(motoID)]);
  return GameData::readMotoLevel(motoID - 1) >= topLevel;
}

std::string MotoShop::conditionHint(int motoID) {
  if (motoID <= 0 || motoID >= motoCount) return "";
  if (isSpecial(motoID))
    return "This moto enable on Level " + std::to_string(unlockLevel[static_cast<std::size_t>(motoID)]);
  return "Upgrade previous moto to top level";
}

int MotoShop::finishCost(std::int64_t secondsLeft) {
  if (secondsLeft <= 0) return 0;
  return static_cast<int>((secondsLeft + timeValuePerGold - 1) / timeValuePerGold);
}

std::string MotoShop::formatTimeLeft(std::int64_t secondsLeft) {
  if (secondsLeft < 0) secondsLeft = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(secondsLeft / 3600),
                static_cast<long long>(secondsLeft / 60 % 60), static_cast<long long>(secondsLeft % 60));
  return text;
}

int MotoShop::bikesOwnedStep(int owned) {
  if (owned >= 10) return 2;
  if (owned >= 5) return 1;
  if (owned >= 2) return 0;
  return -1;
}

int MotoShop::coloursBoughtStep(int bought) {
  if (bought >= 4) return 3;
  if (bought >= 1) return bought - 1;
  return -1;
}

int MotoShop::upgradesStep(int upgrades, int current) {
  if (upgrades >= 50) return 4;
  if (upgrades >= 40) return 3;
  if (upgrades >= 20) return 2;
  if (upgrades >= 10) return 1;
  if (upgrades >= 5) return 0;
  return current;
}

}  // namespace rivora
