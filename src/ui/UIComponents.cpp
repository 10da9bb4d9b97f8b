#include "ui/UIComponents.h"

#include <algorithm>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "ui/Button.h"
#include "ui/UIBikerShow.h"
#include "ui/UIComplete.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIExit.h"
#include "ui/UIGhostSplit.h"
#include "ui/UIJoyStick.h"
#include "ui/UIPause.h"
#include "ui/UIPlay.h"
#include "ui/UIRate.h"

namespace rivora {

void registerUIComponents(rv::ComponentRegistry& registry) {
  registry.registerType<UIControlInPlay>("UIControlInPlay");
  registry.registerType<UIGhostSplit>("UIGhostSplit");
  registry.registerType<UIPause>("UIPause", 0, [](UIPause& p, rv::FieldReader& r) {
    r.readRef("btGravityNormal", p.btGravityNormal);
    r.readRef("btJoyStickNormal", p.btJoyStickNormal);
    r.readRef("btMenu", p.btMenu);
    r.readRef("btResume", p.btResume);
    r.readRef("btReset", p.btReset);
    r.readRef("highLight", p.highLight);
    std::vector<rv::Vector3> at;
    if (r.read("highLightPos", at)) {
      if (at.size() == p.highLightPos.size())
        std::copy(at.begin(), at.end(), p.highLightPos.begin());
      else
        r.fail("highLightPos", "needs two positions: tilt, then buttons");
    }
  });
  registry.registerType<UIBikerShow>("UIBikerShow", 0, [](UIBikerShow& b, rv::FieldReader& r) {
    r.readRef("countryName", b.countryName);
    if (r.read("flag", b.flagPaths) && b.flagPaths.size() != UIBikerShow::riderCount)
      r.fail("flag", "needs six widget paths, one per start slot");
    if (r.read("bikerName", b.bikerNamePaths) && b.bikerNamePaths.size() != UIBikerShow::riderCount)
      r.fail("bikerName", "needs six widget paths, one per start slot");
  });
  registry.registerType<UIComplete>("UIComplete", 0, [](UIComplete& u, rv::FieldReader& r) {
    if (r.read("aiGetTerminalSpeed", u.aiGetTerminalSpeed) && !(u.aiGetTerminalSpeed > 0.f)) {
      r.fail("aiGetTerminalSpeed", "m/s, above 0 (unfinished riders' times are projected with it)");
      u.aiGetTerminalSpeed = 30.f;
    }
    r.read("successParticleLocalPos", u.successParticleLocalPos);
    r.read("successParticleLocalAngle", u.successParticleLocalAngle);
  });
  registry.registerType<UIRate>("UIRate");
  registry.registerType<UIExit>("UIExit");
  registry.registerType<UIJoyStick>("UIJoyStick", 0, [](UIJoyStick& j, rv::FieldReader& r) {
    r.readRef("target", j.target);
    if (r.read("ClampRadius", j.ClampRadius) && !(j.ClampRadius > 0.f)) {
      r.fail("ClampRadius", "design units, above 0 (how far the thumb goes)");
      j.ClampRadius = 100.f;
    }
    if (r.read("currentAxis", j.currentAxis) && (j.currentAxis < UIJoyStick::AXIS_X || j.currentAxis > UIJoyStick::AXIS_BOTH)) {
      r.fail("currentAxis", "0 (x only), 1 (y only) or 2 (both)");
      j.currentAxis = UIJoyStick::AXIS_BOTH;
    }
    if (r.read("strength", j.strength) && !(j.strength > 0.f && j.strength <= 1000.f)) {
      r.fail("strength", "1/s, above 0 and at most 1000 (the spring-back's pull)");
      j.strength = 10.f;
    }
  });
  registry.registerType<Button>("Button", 0, [](Button& b, rv::FieldReader& r) {
    r.readRef("image", b.image);
    r.read("isAccepetInput", b.isAccepetInput);
    r.read("canChangeColor", b.canChangeColor);
    r.read("normalColor", b.normalColor);
    r.read("activeColor", b.activeColor);
  });
  registry.registerType<UIPlay>("UIPlay", UIPlay::executionPriority, [](UIPlay& u, rv::FieldReader& r) {
    if (r.read("addSpeedTime", u.addSpeedTime) && !(u.addSpeedTime >= UIPlay::minAddSpeedTime))
      r.fail("addSpeedTime", "must be at least 0.01 s (the time for the throttle to open fully)");
    auto atLeast = [&r](const char* name, float& value, float least, float fallback, const char* why) {
      if (r.read(name, value) && !(value >= least)) {
        r.fail(name, why);
        value = fallback;
      }
    };
    const UIPlay d;
    atLeast("keySteerBuildTime", u.keySteerBuildTime, 0.f, d.keySteerBuildTime, "s, at least 0");
    atLeast("keySteerReturnTime", u.keySteerReturnTime, 0.f, d.keySteerReturnTime, "s, at least 0");
    atLeast("keySteerReachSpeed", u.keySteerReachSpeed, 0.f, d.keySteerReachSpeed, "m/s, at least 0");
    atLeast("keySteerMinReach", u.keySteerMinReach, 0.f, d.keySteerMinReach, "steering units 0..1, at least 0");
  });
}

}  // namespace rivora
