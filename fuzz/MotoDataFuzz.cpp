// The bike attribute table (gameData/motoData): the attributes of bikes at every upgrade level, and the upgrades'
// prices and times, as the garage and the race read them. Each answer reads the table again, so a few bikes stand
// for all: the first, a middle one, the last, and one either side of the range.
#include "FuzzSupport.h"
#include "core/MotoData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::MotoData;
  rivora::fuzz::quietLog();
  MotoData::playerMotoOriginData = rivora::fuzz::text(data, size);
  for (int moto : {-1, 0, MotoData::motoCount / 2, MotoData::motoCount - 1, MotoData::motoCount}) {
    for (int value = -1; value <= 9; ++value) {
      (void)MotoData::getBaseValue(moto, value);
      (void)MotoData::getMaxValue(moto, value);
      for (int level = 0; level <= MotoData::levelCount + 1; ++level)
        (void)MotoData::getCurrentMotoValue(moto, value, level);
    }
    for (int level = 0; level <= MotoData::levelCount + 1; ++level) {
      (void)MotoData::getUpGradePrice(moto, level);
      (void)MotoData::getUpGradeTime(moto, level);
    }
  }
  return 0;
}
