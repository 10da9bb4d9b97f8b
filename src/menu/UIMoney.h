#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace rv {
class AudioClip;
class UIButton;
}  // namespace rv

namespace rivora {

/// The money screen under the top bar: two rewarded videos, one paying money, one diamonds. Made from "UI/UIMoney"
/// (this component on the panel's root, with the sound player that plays `clipMoney` and `clipCoin`); hiding
/// destroys it. The garage's show bike is hidden while it is up.
class UIMoney : public rv::Behaviour<UIMoney> {
 public:
  static constexpr int videoMoney = 700;
  static constexpr int videoGold = 10;  // diamonds
  static constexpr const char* notReadyToast = "Reward ads not ready!!";
  static constexpr const char* notCompleteToast = "Reward ads not complete!!";

  static UIMoney* instance;

  UIMoney() = default;
  UIMoney(const UIMoney&) = default;

  // --- from the panel resource; a missing one is skipped ---
  rv::UIButton* btRewardVideoMoney = nullptr;
  rv::UIButton* btRewardVideoCoin = nullptr;
  std::shared_ptr<rv::AudioClip> clipMoney;
  std::shared_ptr<rv::AudioClip> clipCoin;

  void show();
  void hide();
  void enableControl();
  void disableControl();

  // --- button handlers ---
  void playVideoMoney();
  void playVideoCoin();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  /// Counts the video and shows it; `paid` runs once the video ends rewarded (looked up anew, the panel may be gone).
  static void playVideo(void (*paid)());
  static void paidMoney();
  static void paidCoin();
  void play(const std::shared_ptr<rv::AudioClip>& clip);

  bool hidShowBike_ = false;  // the turntable was switched off by this screen, and goes on again with it
};

}  // namespace rivora
