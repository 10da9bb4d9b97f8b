#include "ui/UIControlInPlay.h"

#include "ui/UIPlay.h"

namespace rivora {

UIControlInPlay* UIControlInPlay::instance = nullptr;

void UIControlInPlay::awake() { instance = this; }

void UIControlInPlay::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIControlInPlay::showUIPlay() {
  if (UIPlay* hud = UIPlay::instance) {
    hud->show();
    hud->enableControl();
  }
}

void UIControlInPlay::showPause() {
  if (UIPlay* hud = UIPlay::instance) {
    hud->disableControl();
    hud->hide();
  }
}

void UIControlInPlay::showComplete() {
  if (UIPlay* hud = UIPlay::instance) hud->disableControl();
}

void UIControlInPlay::reset() {
  if (UIPlay* hud = UIPlay::instance) hud->reset();
}

}  // namespace rivora
