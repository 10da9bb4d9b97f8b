/*
 * Offers two rewarded videos and credits the wallet when one finishes rewarded. A button handler
 * passes its payout function to the shared video step, which hands it on to the ad callback. The
 * payouts are static and work on the global game data, so they need no live panel; only the sound
 * does. While up, the screen also switches off the show bike's platform and remembers having done
 * so.
 */
#include "menu/UIMoney.h"

#include "core/GameData.h"
#include "menu/MenuSound.h"
#include "menu/MotoShowManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "menu/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "services/ApiAds.h"
#include "ui/PanelTree.h"

namespace rivora {

UIMoney* UIMoney::instance = nullptr;

void UIMoney::awake() {
  instance = this;
  if (btRewardVideoMoney) btRewardVideoMoney->onClick.push_back([this] { playVideoMoney(); });
  if (btRewardVideoCoin) btRewardVideoCoin->onClick.push_back([this] { playVideoCoin(); });
}

void UIMoney::start() { show(); }

void UIMoney::onDestroy() {
  // Hiding has already cleared the pointer, so a match here means the panel was destroyed some
  // other way.
  if (instance == this) instance = nullptr;
  // The show bike comes back with the screen gone, unless the whole menu is going with it.
  if (hidShowBike_)
    if (rv::Transform* t = MotoShowManager::platform(); t && !t->gameObject().destroyed()) t->gameObject().setActive(true);
  hidShowBike_ = false;
}

void UIMoney::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  resetScalesBelow(transform());
  // The show bike would stand between the two cards, seen through the gap: it steps out while the screen is up.
  if (rv::Transform* t = MotoShowManager::platform(); t && !hidShowBike_ && t->gameObject().activeSelf()) {
    t->gameObject().setActive(false);
    // Set only when this screen did the switching: a platform that was already off stays off
    // afterwards, and a repeated show, such as the one from start, does not lose the note.
    hidShowBike_ = true;
  }
}

void UIMoney::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIMoney::enableControl() {
  for (rv::UIButton* b : {btRewardVideoMoney, btRewardVideoCoin})
    if (b) b->setIsEnabled(true);
}

void UIMoney::disableControl() {
  for (rv::UIButton* b : {btRewardVideoMoney, btRewardVideoCoin})
    if (b) b->setIsEnabled(false);
}

void UIMoney::playVideoMoney() {
  playButtonSound();
  playVideo(&UIMoney::paidMoney);
}

void UIMoney::playVideoCoin() {
  playButtonSound();
  playVideo(&UIMoney::paidCoin);
}

void UIMoney::playVideo(void (*paid)()) {
  // Counted and saved before the ready check, so a press counts even when no video can be shown.
  // The garage's reward notice reads this same count.
  GameData::setRewardVideoCount(GameData::rewardVideoCount + 1);
  GameData::saveData();
  if (!ApiAds::IsRewardReady()) {
    ApiAds::ShowToast(notReadyToast);
    return;
  }
  // The callback captures only the plain function pointer, never the panel, because the player may
  // have left the screen before the video ends.
  ApiAds::ShowRewardVideo([paid](bool rewarded) {
    if (!rewarded) {
      ApiAds::ShowToast(notCompleteToast);
      return;
    }
    paid();
  });
}

void UIMoney::paidMoney() {
  GameData::setMoney(Wallet::added(GameData::currentMoney, videoMoney));
  GameData::saveData();
  // The instance is looked up at payout time; with the panel gone the money is still credited and
  // saved, just without the sound.
  if (instance) instance->play(instance->clipMoney);
  if (UIPublic::instance) UIPublic::instance->refreshMoneyAndGold();
}

void UIMoney::paidCoin() {
  GameData::setGold(Wallet::added(GameData::currentGold, videoGold));
  GameData::saveData();
  if (instance) instance->play(instance->clipCoin);
  if (UIPublic::instance) UIPublic::instance->refreshMoneyAndGold();
}

void UIMoney::play(const std::shared_ptr<rv::AudioClip>& clip) {
  auto* source = gameObject().getComponent<rv::AudioSource>();
  // A panel without a sound player or clip stays silent; the payout is already saved by then.
  if (!source || !clip) return;
  source->clip = clip;
  source->play();
}

}  // namespace rivora
