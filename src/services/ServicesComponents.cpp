#include "services/ServicesComponents.h"

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/FieldRecord.h"
#include "services/AdsPlatformController.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/BannerSizer.h"
#include "services/Platform.h"

namespace rivora {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsPlatformController::ADS, Sort, BANNER, INTER, REWARD)

void registerServicesComponents(rv::ComponentRegistry& registry) {
  using P = ApiAds::BannerPosition;
  using T = ApiAds::TypeBanner;
  registry.registerType<AdsSamplerController>("AdsSamplerController", 0, [](AdsSamplerController& c, rv::FieldReader& r) {
    r.read("interstitialSeconds", c.interstitialSeconds);
    r.read("rewardTickSeconds", c.rewardTickSeconds);
    r.read("rewardTicks", c.rewardTicks);
    r.read("toastSeconds", c.toastSeconds);
    if (c.interstitialSeconds < 0.f) r.fail("interstitialSeconds", "real seconds, 0 or more");
    if (c.rewardTickSeconds <= 0.f) r.fail("rewardTickSeconds", "real seconds, above 0");
    if (c.rewardTicks < 1) r.fail("rewardTicks", "at least one step");
    if (c.toastSeconds < 0.f) r.fail("toastSeconds", "real seconds, 0 or more");
  });
  registry.registerType<Platform>("Platform");
  registry.registerType<AdsPlatformController>("AdsPlatformController", 0,
                                               [](AdsPlatformController& c, rv::FieldReader& r) {
    r.readChecked("DELAY_ADS", c.DELAY_ADS, [](int v) { return v >= 0; }, "0 or more");
    r.read("TEST_ADS", c.TEST_ADS);
    rv::readRecord(r, "ADS_ADMOB", c.ADS_ADMOB);
    rv::readRecord(r, "ADS_STARTAPP", c.ADS_STARTAPP);
    rv::readRecord(r, "ADS_ZENOR", c.ADS_ZENOR);
    rv::readRecord(r, "ADS_APPLOVIN", c.ADS_APPLOVIN);
    rv::readRecord(r, "ADS_HUAWEI", c.ADS_HUAWEI);
  });
  registry.registerType<BannerSizer>("BannerSizer", 0, [](BannerSizer& c, rv::FieldReader& r) {
    r.readEnum("typeBanner", c.typeBanner,
               {{"BANNER", T::BANNER}, {"SMART_BANNER", T::SMART_BANNER}, {"MEDIUM_BANNER", T::MEDIUM_BANNER}});
    r.readEnum("position", c.position,
               {{"ATAS_FULL", P::ATAS_FULL}, {"BAWAH_FULL", P::BAWAH_FULL}, {"ATAS_KIRI", P::ATAS_KIRI},
                {"ATAS_TENGAH", P::ATAS_TENGAH}, {"ATAS_KANAN", P::ATAS_KANAN}, {"BAWAH_KIRI", P::BAWAH_KIRI},
                {"BAWAH_TENGAH", P::BAWAH_TENGAH}, {"BAWAH_KANAN", P::BAWAH_KANAN}});
  });
}

}  // namespace rivora
