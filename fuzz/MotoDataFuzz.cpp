// The bike attribute table (gameData/motoData): every attribute of every bike at every upgrade level, and every
// upgrade's price and time, as the garage and the race read them.
#include "FuzzSupport.h"
#include "core/MotoData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::MotoData;
  rivora::fuzz::quietLog();
  MotoData::playerMotoOriginData = rivora::fuzz::text(data, size);
  for (int moto = -1; moto <= MotoData::motoCount; ++moto) {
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
