#pragma once
#include "sound/AudioController.h"

namespace rivora {

/// Every menu button first plays the button sound (when the scene has its sounds).
inline void playButtonSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

}  // namespace rivora
