#include "services/AdsSamplerController.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace rivora {

AdsSamplerController* AdsSamplerController::instance = nullptr;

namespace {
/// Room around the toast's text, design units.
constexpr float TOAST_PADDING_X = 36.f;
constexpr float TOAST_PADDING_Y = 18.f;
}  // namespace

AdsSamplerController* AdsSamplerController::Init(rv::Engine& engine) {
  if (instance) return instance;
  if (!engine.hasResources() || !engine.hasRegistry()) {
    rv::Log::error("AdsSamplerController: no resource store or component registry; no dummy adverts");
    return nullptr;
  }
  auto prefab = engine.resources().load<rv::Prefab>(resource);
  if (!prefab) {
    rv::Log::error("AdsSamplerController: resource \"", resource, "\" is missing; no dummy adverts");
    return nullptr;
  }
  rv::GameObject* root = prefab->instantiate(engine, engine.registry());
  if (!root) return nullptr;  // the prefab reported its error
  root->setName("AdsSamplerController");
  if (!instance) rv::Log::error("AdsSamplerController: \"", resource, "\" has no AdsSamplerController component");
  return instance;
}

void AdsSamplerController::awake() {
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
  CountReward = rewardTicks;
  if (rv::Transform* t = transform().find("Toast")) {
    toast_ = &t->gameObject();
    if (rv::Transform* text = t->find("Text")) toastText_ = text->gameObject().getComponent<rv::UILabel>();
    if (rv::Transform* bg = t->find("Background")) toastBackground_ = bg->gameObject().getComponent<rv::UIWidget>();
    toast_->setActive(false);
  }
  if (!toastText_) rv::Log::error("AdsSamplerController: no \"Toast/Text\" label; toasts are only logged");
}

void AdsSamplerController::onDestroy() {
  if (instance == this) instance = nullptr;
  // The process is ending (the controller lives as long as the engine): a pending reward is never granted.
  OnRewardClose = nullptr;
  counting_ = false;
  ApiAds::detach(engine());
}

rv::GameObject* AdsSamplerController::spawn(std::string_view path, const char* name, int depth) {
  auto prefab = engine().resources().load<rv::Prefab>(path);
  if (!prefab) {
    rv::Log::error("AdsSamplerController: dummy advert \"", path, "\" is missing");
    return nullptr;
  }
  rv::GameObject* o = prefab->instantiate(engine(), engine().registry(), &transform());
  if (!o) return nullptr;
  o->setName(name);
  rv::UIPanel* panel = o->getComponent<rv::UIPanel>();
  if (!panel) panel = o->addComponent<rv::UIPanel>();
  panel->depth = depth;
  return o;
}

void AdsSamplerController::dispose(rv::GameObject*& object) {
  if (object) engine().destroy(object);
  object = nullptr;
}

void AdsSamplerController::CreateBannerSample(ApiAds::TypeBanner size, ApiAds::BannerPosition position) {
  rv::Log::debug("Create Banner ", ApiAds::name(size), ":", ApiAds::name(position));
  dispose(objBanner);
  const std::string_view path = bannerResource(orientationOf(engine().screen()), size, position);
  if (path.empty()) {
    rv::Log::debug("AdsSamplerController: no dummy banner for ", ApiAds::name(size), " ", ApiAds::name(position),
                   " in this orientation");
    return;
  }
  objBanner = spawn(path, "BannerSample", bannerDepth);
}

void AdsSamplerController::ShowBanner() {
  if (objBanner) objBanner->setActive(true);
}

void AdsSamplerController::HideBanner() {
  if (objBanner) objBanner->setActive(false);
}

void AdsSamplerController::ShowInterstitialSample() {
  dispose(objInter);
  const ApiAds::GameOrientation o = orientationOf(engine().screen());
  rv::Log::debug(o == ApiAds::GameOrientation::LANDSCAPE ? "Show Inter Landscape" : "Show Inter Portrait");
  objInter = spawn(interstitialResource(o), "InterstitialSample", advertDepth);
  interEnds_ = time().realtimeSinceStartup + interstitialSeconds;
}

void AdsSamplerController::ShowRewardAds(std::function<void(bool)> callback) {
  dispose(objReward);
  rewardText_ = nullptr;
  CountReward = rewardTicks;
  objReward = spawn(rewardResource(orientationOf(engine().screen())), "RewardSample", advertDepth);
  if (objReward) {
    if (rv::Transform* t = objReward->transform().find("Ad/Text")) rewardText_ = t->gameObject().getComponent<rv::UILabel>();
    if (!rewardText_) rv::Log::error("AdsSamplerController: the dummy reward has no \"Ad/Text\" label");
  }
  // Without its card the countdown still runs: the game waits for the answer either way.
  OnRewardClose = std::move(callback);
  rewardStart_ = time().realtimeSinceStartup;
  counting_ = true;
  showCount();
}

void AdsSamplerController::showCount() {
  if (rewardText_) rewardText_->text = std::to_string(CountReward) + " second(s) remaining";
}

void AdsSamplerController::ShowToast(const std::string& message) {
  if (!toastText_) return;
  toastText_->text = message;
  toast_->setActive(true);
  layoutToast();
  toastEnds_ = time().realtimeSinceStartup + toastSeconds;
}

void AdsSamplerController::layoutToast() {
  if (!toastBackground_) return;
  const rv::Vector2 size = toastText_->printedSize();
  toastBackground_->setSize(size.x + 2.f * TOAST_PADDING_X, size.y + 2.f * TOAST_PADDING_Y);
}

bool AdsSamplerController::toastShown() const { return toast_ && toast_->activeSelf(); }

const std::string& AdsSamplerController::toastMessage() const {
  static const std::string none;
  return toastText_ ? toastText_->text : none;
}

void AdsSamplerController::update() {
  const double now = time().realtimeSinceStartup;
  if (objInter && now >= interEnds_ - timeTolerance) dispose(objInter);
  if (toastShown() && now >= toastEnds_ - timeTolerance) toast_->setActive(false);
  // The countdown keeps to its own schedule (tick k at k × rewardTickSeconds after the start), so a slow frame
  // delays a step but never the answer.
  while (counting_ && now >= rewardStart_ + (rewardTicks - CountReward + 1) * double(rewardTickSeconds) - timeTolerance) {
    --CountReward;
    showCount();
    // A player who closes the video at its first step (the desktop's "not watched to the end") gets no reward.
    const bool closedEarly = !ApiAds::desktopRewardGranted;
    if (CountReward > 0 && !closedEarly) continue;
    counting_ = false;
    dispose(objReward);
    rewardText_ = nullptr;
    // A copy: the callback may start another reward video, which replaces OnRewardClose.
    if (OnRewardClose) {
      std::function<void(bool)> done = OnRewardClose;
      done(!closedEarly);
    }
  }
}

ApiAds::GameOrientation AdsSamplerController::orientationOf(const rv::Screen& screen) {
  return screen.width >= screen.height ? ApiAds::GameOrientation::LANDSCAPE : ApiAds::GameOrientation::POTRAIT;
}

std::string_view AdsSamplerController::bannerResource(ApiAds::GameOrientation orientation, ApiAds::TypeBanner size,
                                                      ApiAds::BannerPosition position) {
  using P = ApiAds::BannerPosition;
  using T = ApiAds::TypeBanner;
  if (orientation == ApiAds::GameOrientation::LANDSCAPE) {
    switch (size) {
      case T::SMART_BANNER: return "DummyAds/Banners/SMART_BANNER";
      case T::MEDIUM_BANNER: return "DummyAds/Banners/MEDIUM_RECTANGLE";
      case T::BANNER: break;
    }
    switch (position) {
      case P::ATAS_KIRI: return "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KR";
      case P::ATAS_TENGAH: return "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_TENGAH";
      case P::ATAS_KANAN: return "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KANAN";
      case P::BAWAH_KIRI: return "DummyAds/Banners/BANNER_LANDSCAPE_BW_KR";
      case P::BAWAH_TENGAH: return "DummyAds/Banners/BANNER_LANDSCAPE_BW_TENGAH";
      case P::BAWAH_KANAN: return "DummyAds/Banners/BANNER_LANDSCAPE_BW_KN";
      case P::ATAS_FULL:
      case P::BAWAH_FULL: return {};
    }
    return {};
  }
  switch (size) {
    case T::MEDIUM_BANNER: return "DummyAds/Banners/MEDIUM_RECTANGLE";
    case T::SMART_BANNER: {
      const std::string_view n = ApiAds::name(position);
      return n.find("BAWAH") != std::string_view::npos ? "DummyAds/Banners/SMART_BANNER_BAWAH"
                                                       : "DummyAds/Banners/SMART_BANNER_ATAS";
    }
    case T::BANNER: break;
  }
  switch (position) {
    case P::ATAS_KIRI: return "DummyAds/Banners/BANNER_ATAS_KIRI";
    case P::ATAS_TENGAH: return "DummyAds/Banners/BANNER_ATAS_TENGAH";
    case P::ATAS_KANAN: return "DummyAds/Banners/BANNER_ATAS_KANAN";
    case P::BAWAH_KIRI: return "DummyAds/Banners/BANNER_BAWAH_KIRI";
    case P::BAWAH_TENGAH: return "DummyAds/Banners/BANNER_BAWAH_TENGAH";
    case P::BAWAH_KANAN: return "DummyAds/Banners/BANNER_BAWAH_KANAN";
    case P::ATAS_FULL:
    case P::BAWAH_FULL: return {};
  }
  return {};
}

std::string_view AdsSamplerController::interstitialResource(ApiAds::GameOrientation orientation) {
  return orientation == ApiAds::GameOrientation::LANDSCAPE ? "DummyAds/Interstitials/1024x768"
                                                           : "DummyAds/Interstitials/768x1024";
}

std::string_view AdsSamplerController::rewardResource(ApiAds::GameOrientation orientation) {
  return orientation == ApiAds::GameOrientation::LANDSCAPE ? "DummyAds/Rewarded/1024x768"
                                                           : "DummyAds/Rewarded/768x1024";
}

}  // namespace rivora
