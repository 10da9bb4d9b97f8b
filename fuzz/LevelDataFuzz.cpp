// The career table (gameData/levelData): every row read, then every level asked for, as the menus do.
#include "FuzzSupport.h"
#include "core/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::LevelData;
  rivora::fuzz::quietLog();
  LevelData::levelData = rivora::fuzz::text(data, size);
  LevelData::getLevels();
  for (int id = 0; id <= LevelData::levelCount + 1; ++id) (void)LevelData::getLevel(id);
  return 0;
}
