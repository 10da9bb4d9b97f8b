/*
 * Ties prefab field names to the members of the traffic's two components, with a range check on
 * the numbers that spawning and driving later use as they are.
 */
#include "freeride/TrafficComponents.h"

#include "freeride/TrafficCar.h"
#include "freeride/TrafficController.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"

namespace rivora {

void registerTrafficComponents(rv::ComponentRegistry& registry) {
  registry.registerType<TrafficController>("TrafficController", 0, [](TrafficController& t, rv::FieldReader& r) {
    r.readChecked(
        "carCount", t.carCount, [](int v) { return v >= 0 && v <= 200; }, "must be within 0..200");
    r.read("roadGraph", t.roadGraph);
    r.read("carPrefabs", t.carPrefabs);
    // Zero turns near misses off, since a pass has to come strictly closer than this; a zero
    // `nearMissSpeed` lets even a standing bike count.
    r.readChecked(
        "nearMissDistance", t.nearMissDistance, [](float v) { return v >= 0.f; }, "must be ≥ 0");
    r.readChecked(
        "nearMissSpeed", t.nearMissSpeed, [](float v) { return v >= 0.f; }, "must be ≥ 0");
  });
  registry.registerType<TrafficCar>("TrafficCar", 0, [](TrafficCar& c, rv::FieldReader& r) {
    // Both ends are excluded here and for the width, whereas `speedFactor` may be exactly 0.2 or
    // 1.5.
    r.readChecked(
        "length", c.length, [](float v) { return v > 0.f && v < 30.f; }, "must be within 0..30 m");
    r.readChecked(
        "width", c.width, [](float v) { return v > 0.f && v < 5.f; }, "must be within 0..5 m");
    r.readChecked(
        "speedFactor", c.speedFactor, [](float v) { return v >= 0.2f && v <= 1.5f; }, "must be within 0.2..1.5");
  });
}

}  // namespace rivora
