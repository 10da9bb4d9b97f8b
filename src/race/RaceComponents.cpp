#include "race/RaceComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "race/SeaMaterial.h"
#include "race/TimeFlagTrack.h"
#include "race/Timer.h"

namespace rivora {

void registerRaceComponents(rv::ComponentRegistry& registry) {
  registry.registerType<Timer>("Timer");
  registry.registerType<TimeFlagTrack>("TimeFlagTrack", 0, [](TimeFlagTrack& t, rv::FieldReader& r) {
    r.readRef("timeFlagParent", t.timeFlagParent);
    r.readRef("tempTerminal", t.tempTerminal);
    r.read("currentIndex", t.currentIndex);
  });
  registry.registerType<SeaMaterial>("SeaMaterial", 0, [](SeaMaterial& s, rv::FieldReader& r) {
    r.readEnum("currentSea", s.currentSea,
               {{"WaterAGT", SeaType::WaterAGT}, {"SeaAGT", SeaType::SeaAGT}, {"SeaMala", SeaType::SeaMala}});
  });
}

}  // namespace rivora
