/*
 * Shows a notice with one button and takes it down again. awake() publishes the notice through
 * `instance` and connects the button to ok(). Closing starts at the menu control, after which the
 * home page gets its controls back.
 */
#include "menu/UIVRPopWindow.h"

#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/UIHomePage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelTree.h"

namespace rivora {

UIVRPopWindow* UIVRPopWindow::instance = nullptr;

void UIVRPopWindow::awake() {
  instance = this;
  if (btOK) btOK->onClick.push_back([this] { ok(); });
}

void UIVRPopWindow::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIVRPopWindow::show(rv::Transform* parent) {
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
}

void UIVRPopWindow::hide() {
  // Cleared here because the object lives on until the frame ends; onDestroy() then leaves a
  // successor's pointer alone.
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIVRPopWindow::ok() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->hideVrPopWindow();
  if (UIHomePage::instance) UIHomePage::instance->enableControl();
}

}  // namespace rivora
