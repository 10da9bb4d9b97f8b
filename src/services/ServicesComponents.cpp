#include "services/ServicesComponents.h"

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/FieldRecord.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "services/AdsAppScene.h"
#include "services/AdsPlatformController.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/BannerSizer.h"
#include "services/CrossPromoController.h"
#include "services/CrossPromoItemShow.h"
#include "services/CustomBannerMessage.h"
#include "services/ItemNoreDialog.h"
#include "services/LogoLoader.h"
#include "services/MoreGameDialog.h"
#include "services/PackagedFiles.h"
#include "services/Platform.h"
#include "services/SpriteLoader.h"
#include "services/SpriteLoaderChanger.h"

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
  registry.registerType<CrossPromoController>("CrossPromoController", 0,
                                              [](CrossPromoController& c, rv::FieldReader& r) {
    r.readRef("image", c.image);
    r.readRef("textView", c.textView);
    r.readRef("panelPromo", c.panelPromo);
  });
  registry.registerType<CrossPromoItemShow>("CrossPromoItemShow", 0, [](CrossPromoItemShow& c, rv::FieldReader& r) {
    r.readRef("txtTitle", c.txtTitle);
    r.readRef("textImage", c.textImage);
  });
  auto fileName = [](const std::string& n) { return n.empty() || PackagedFiles::isFileName(n); };
  registry.registerType<LogoLoader>("LogoLoader", 0, [fileName](LogoLoader& c, rv::FieldReader& r) {
    r.readRef("img", c.img);
    r.readChecked("imageName", c.imageName, fileName, "a packaged file name");
  });
  registry.registerType<SpriteLoader>("SpriteLoader", 0, [fileName](SpriteLoader& c, rv::FieldReader& r) {
    r.readRef("img", c.img);
    r.readChecked("imageName", c.imageName, fileName, "a packaged file name");
  });
  registry.registerType<SpriteLoaderChanger>("SpriteLoaderChanger", 0,
                                             [fileName](SpriteLoaderChanger& c, rv::FieldReader& r) {
    r.readRef("img", c.img);
    r.readRef("imgFader", c.imgFader);
    r.readChecked("imageName", c.imageName,
                  [fileName](const std::vector<std::string>& v) {
                    for (const std::string& n : v)
                      if (n.empty() || !fileName(n)) return false;
                    return true;
                  },
                  "packaged file names");
    r.readChecked("fadeSeconds", c.fadeSeconds, [](float v) { return v >= 0.f; }, "seconds, 0 or more");
  });
  registry.registerType<ItemNoreDialog>("ItemNoreDialog", 0, [fileName](ItemNoreDialog& c, rv::FieldReader& r) {
    r.readRef("imgBackground", c.imgBackground);
    r.readRef("btnClickAds", c.btnClickAds);
    r.readChecked("comApk", c.comApk, [](const std::string& v) { return v.empty() || CustomBannerMessage::isPackageId(v); },
                  "a package id");
    r.readChecked("imageName", c.imageName, fileName, "a packaged file name");
  });
  registry.registerType<MoreGameDialog>("MoreGameDialog", 0, [](MoreGameDialog& c, rv::FieldReader& r) {
    r.readRef("itemAds", c.itemAds);
    r.readRef("content", c.content);
    r.readRef("scrollRect", c.scrollRect);
  });
  registry.registerType<AdsAppScene>("AdsAppScene", 0, [](AdsAppScene& c, rv::FieldReader& r) {
    r.readChecked("comApk", c.comApk, [](const std::string& v) { return v.empty() || CustomBannerMessage::isPackageId(v); },
                  "a package id");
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
