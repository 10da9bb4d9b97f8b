// The career table (gameData/levelData): every row read, as the career does, then single levels asked for, as the
// menus do (each answer reads the table again, so the first, the last and those either side of the range).
#include "FuzzSupport.h"
#include "core/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::LevelData;
  rivora::fuzz::quietLog();
  LevelData::levelData = rivora::fuzz::text(data, size);
  LevelData::getLevels();
  for (int id : {0, 1, 2, LevelData::levelCount, LevelData::levelCount + 1}) (void)LevelData::getLevel(id);
  return 0;
}
