/*
 * Shows the sale dialog and leaves its closing to the menu controller: close calls hideSale
 * instead of destroying the panel itself. awake binds both buttons, show hangs the dialog below
 * the menu's control object, and hide gives up the instance before the engine destroys the object.
 */
#include "menu/UISale.h"

#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/UIControlInMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelTree.h"

namespace rivora {

UISale* UISale::instance = nullptr;

void UISale::awake() {
  instance = this;
  if (btGet) btGet->onClick.push_back([this] { getCoin(); });
  if (btClose) btClose->onClick.push_back([this] { close(); });
}

void UISale::onDestroy() {
  // Another dialog may have registered since hide, and its entry must stay.
  if (instance == this) instance = nullptr;
}

void UISale::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  resetScalesBelow(transform());
}

void UISale::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UISale::enableControl() {
  for (rv::UIButton* b : {btGet, btClose})
    if (b) b->setIsEnabled(true);
}

void UISale::disableControl() {
  for (rv::UIButton* b : {btGet, btClose})
    if (b) b->setIsEnabled(false);
}

void UISale::getCoin() { playButtonSound(); }

void UISale::close() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->hideSale();
}

}  // namespace rivora
