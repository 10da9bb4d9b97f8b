#include "ui/UIComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIPlay.h"

namespace rivora {

void registerUIComponents(rv::ComponentRegistry& registry) {
  registry.registerType<UIControlInPlay>("UIControlInPlay");
  registry.registerType<UIPlay>("UIPlay", UIPlay::executionPriority, [](UIPlay& u, rv::FieldReader& r) {
    if (r.read("addSpeedTime", u.addSpeedTime) && !(u.addSpeedTime >= UIPlay::minAddSpeedTime))
      r.fail("addSpeedTime", "must be at least 0.01 s (the time for the throttle to open fully)");
  });
}

}  // namespace rivora
