#include "loading/LoadingComponents.h"

#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "loading/LoadingScene.h"
#include "loading/SplashLoadingController.h"
#include "loading/VRLoading.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace rivora {

namespace {

// Both screens name the same four widgets and the spinner's speed.
template <class Screen>
void readScreen(Screen& s, rv::FieldReader& r) {
  r.readRef("progressTXT", s.progressTXT);
  r.readRef("circleSprite", s.circleSprite);
  r.readRef("description", s.description);
  r.readRef("currentTrack", s.currentTrack);
  r.read("rotateSpeed", s.rotateSpeed);
}

}  // namespace

void registerLoadingComponents(rv::ComponentRegistry& registry) {
  registry.registerType<Loading>("Loading", 0, [](Loading& l, rv::FieldReader& r) { readScreen(l, r); });
  registry.registerType<LoadingScene>("LoadingScene", 0,
                                      [](LoadingScene& l, rv::FieldReader& r) { r.readRef("loadingSprite", l.loadingSprite); });
  registry.registerType<SplashLoadingController>("SplashLoadingController", 0,
                                                 [](SplashLoadingController& s, rv::FieldReader& r) {
                                                   r.readRef("loadingSprite", s.loadingSprite);
                                                   if (r.read("speedLoading", s.speedLoading) && !(s.speedLoading > 0.f)) {
                                                     r.fail("speedLoading", "percent per second, above 0");
                                                     s.speedLoading = 20.f;  // a bar that never fills would hang the start
                                                   }
                                                 });
  registry.registerType<FakeLoading>("FakeLoading", 0, [](FakeLoading& f, rv::FieldReader& r) { readScreen(f, r); });
  registry.registerType<VRLoading>("VRLoading", 0, [](VRLoading& v, rv::FieldReader& r) {
    r.readRef("circleSprite", v.circleSprite);
    r.read("rotateSpeed", v.rotateSpeed);
    r.readRef("description", v.description);
    r.readRef("vrCamera", v.vrCamera);
  });
}

}  // namespace rivora
