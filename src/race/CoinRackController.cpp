/*
 * Turns node paths into object lists at awake, then lets SetOnEnter swap the two lists: entering
 * disables collidEnter and enables collidOut and the rack's coins, leaving does the reverse.
 */
#include "race/CoinRackController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rivora {

void CoinRackController::awake() {
  resolve(collidEnterPaths, collidEnter, "collidEnter");
  resolve(collidOutPaths, collidOut, "collidOut");
}

void CoinRackController::resolve(const std::vector<std::string>& paths, std::vector<rv::GameObject*>& out,
                                 const char* field) {
  // Without paths, a list filled directly is kept; otherwise it is replaced, and a path that isn't
  // found is logged and left out.
  if (paths.empty()) return;
  out.clear();
  for (const std::string& p : paths) {
    if (rv::Transform* t = transform().find(p)) {
      out.push_back(&t->gameObject());
    } else {
      rv::Log::error("CoinRackController on \"", gameObject().name(), "\": ", field, " \"", p,
                     "\" is not a node under it");
    }
  }
}

void CoinRackController::SetOnEnter(bool enter) {
  for (rv::GameObject* c : collidEnter)
    if (c) c->setActive(!enter);
  for (rv::GameObject* c : collidOut)
    if (c) c->setActive(enter);
  // Without a rack only the two lists are switched.
  if (!coinRack) return;
  for (rv::Transform* coin : coinRack->transform().children()) coin->gameObject().setActive(enter);
}

}  // namespace rivora
