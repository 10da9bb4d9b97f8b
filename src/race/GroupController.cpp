#include "race/GroupController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rivora {

void GroupController::awake() {
  if (groupPaths.empty()) return;
  groups.clear();
  for (std::size_t i = 0; i < groupPaths.size(); ++i) {
    const GroupPaths& p = groupPaths[i];
    groups.push_back({resolve(p.objItem, "objItem", i), resolve(p.colEnter, "colEnter", i),
                      resolve(p.clOut, "clOut", i)});
  }
}

rv::GameObject* GroupController::resolve(const std::string& path, const char* field, std::size_t index) const {
  if (path.empty()) return nullptr;
  rv::Transform* t = transform().find(path);
  if (!t) {
    rv::Log::error("GroupController on \"", gameObject().name(), "\": group ", index, " ", field, " \"", path,
                   "\" is not a node under it");
    return nullptr;
  }
  return &t->gameObject();
}

void GroupController::SetOnEnter(bool enter, int indexGroup) {
  if (indexGroup < 0 || indexGroup >= static_cast<int>(groups.size())) return;
  const GroupObj& g = groups[static_cast<std::size_t>(indexGroup)];
  if (g.objItem) g.objItem->setActive(enter);
  if (g.colEnter) g.colEnter->setActive(!enter);
  if (g.clOut) g.clOut->setActive(enter);
}

}  // namespace rivora
