/*
 * Chooses what the VR button opens, and runs the hint dialog from its waking to its removal.
 * open() asks the menu control for either the tilt notice or this dialog. awake() publishes the
 * dialog through `instance` and wires both buttons, which lead on to the ride or back to the home
 * page.
 */
#include "menu/UIVRHintWindow.h"

#include "loading/VRLoading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/UIHomePage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelTree.h"

namespace rivora {

UIVRHintWindow* UIVRHintWindow::instance = nullptr;
bool UIVRHintWindow::hasShownTiltNotice = false;

void UIVRHintWindow::open(MainMenuGameControl& menu, const rv::Input* input) {
  playButtonSound();
  // A null `input` counts as having no motion sensor. Without a sensor, the first call sets the
  // flag and shows the notice; the second finds the flag set and reaches the dialog.
  if (!hasShownTiltNotice && !(input && input->hasMotionSensor())) {
    hasShownTiltNotice = true;
    menu.showVrPopWindow();
    return;
  }
  menu.showVrHintWindow();
}

void UIVRHintWindow::awake() {
  instance = this;
  if (btOK) btOK->onClick.push_back([this] { ok(); });
  if (btCancle) btCancle->onClick.push_back([this] { cancle(); });
}

void UIVRHintWindow::onDestroy() {
  // A newer dialog may have woken before this one is destroyed, so only its own pointer is
  // cleared.
  if (instance == this) instance = nullptr;
}

void UIVRHintWindow::show(rv::Transform* parent) {
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
}

void UIVRHintWindow::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIVRHintWindow::ok() {
  playButtonSound();
  if (UIHomePage::instance) UIHomePage::instance->enableControl();
  VRLoading::loadLevel(engine(), rideLevelName);
}

void UIVRHintWindow::cancle() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->hideVrHintWindow();
  if (UIHomePage::instance) UIHomePage::instance->enableControl();
}

}  // namespace rivora
