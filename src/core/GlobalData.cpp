/*
 * Holds the choices and flags that scenes share as static fields, and the few functions that set
 * several of them together. Start values are written before main by a file-local initialiser that
 * calls the reset; the init step then replaces track, bike, steering and colour with saved ones.
 * After that, picking a career level or a quick race overwrites the race fields.
 */
#include "core/GlobalData.h"

#include "core/GameData.h"
#include "platform/core/Log.h"

namespace rivora {

// Initialisers in one file run in order of definition, so these must stay above the one that calls
// reset; otherwise rankString could be assigned before it is constructed.
std::array<std::string, 6> GlobalData::rankString;
std::array<std::int32_t, GlobalData::motoCount> GlobalData::motoDefaultColorIndex;
PlayMethod GlobalData::currentPlayMethod;
std::int32_t GlobalData::currentColorIndex;
std::int32_t GlobalData::currentTrackID;
std::int32_t GlobalData::currentPlayerMotoID;
std::int32_t GlobalData::laps;
bool GlobalData::isGoodDevice;
GameState GlobalData::gameState;
GameState GlobalData::previousState;
RaceType GlobalData::currentRaceType;
bool GlobalData::isGravityControl;
bool GlobalData::isVrBack = false;
bool GlobalData::unlockNextLevelSuccess;
LevelStruct GlobalData::currentLevel;
bool GlobalData::canPressVedioReward;
std::array<float, 6> GlobalData::rewardRatioWithRank;

namespace {
// The one place the start values are written: before main, and again by every reset.
[[maybe_unused]] const bool globalStartValuesSet = (GlobalData::reset(), true);
}  // namespace

void GlobalData::reset() {
  rankString = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  motoDefaultColorIndex.fill(0);
  currentPlayMethod = PlayMethod::Normal;
  // No valid index into the paint colours; it stands until init copies the bike's saved colour.
  currentColorIndex = -1;
  currentTrackID = 0;
  currentPlayerMotoID = 0;
  laps = 3;
  isGoodDevice = true;
  gameState = GameState::Null;
  previousState = GameState::Null;
  currentRaceType = RaceType::Normal;
  isGravityControl = true;
  unlockNextLevelSuccess = false;
  currentLevel = LevelStruct{};
  canPressVedioReward = true;
  rewardRatioWithRank = {1.5f, 1.2f, 1.0f, 0.7f, 0.5f, 0.3f};
}

void GlobalData::init() {
  currentTrackID = GameData::currentTrack;
  currentPlayerMotoID = GameData::currentPlayerMoto;
  isGravityControl = GameData::isGravityControl;
  // The setter keeps the saved bike in range, but a store written by another build might not have: a bad id would
  // read outside the colour table.
  if (currentPlayerMotoID >= 0 && currentPlayerMotoID < motoCount) {
    currentColorIndex = GameData::motoColorIndex[static_cast<std::size_t>(currentPlayerMotoID)];
  } else {
    rv::Log::error("GlobalData.init: saved bike id ", currentPlayerMotoID, " is not 0..", motoCount - 1,
                   "; using bike 0");
    // Bike and colour fall back together, so a saved id of 15 rides as bike 0 in bike 0's colour.
    // Only this record changes, not the saved id in GameData.
    currentPlayerMotoID = 0;
    currentColorIndex = GameData::motoColorIndex[0];
  }
  rv::Log::debug("GlobalData.init: currentColorIndex=", currentColorIndex);
}

void GlobalData::chooseLevel(const LevelStruct& level) {
  currentLevel = level;
  currentTrackID = level.trackID;
  // The level stores its rule as a number, which must match the values of PlayMethod; the cast
  // does not check it.
  currentPlayMethod = static_cast<PlayMethod>(level.raceType);
  currentRaceType = RaceType::Normal;
}

// Leaves currentLevel as it was, so currentRaceType has to be read before the level is taken to
// describe this race.
void GlobalData::chooseQuickRace(std::int32_t trackID) {
  currentRaceType = RaceType::QuickRace;
  currentPlayMethod = PlayMethod::Normal;
  laps = 1;
  currentTrackID = trackID;
}

}  // namespace rivora
