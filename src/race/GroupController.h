#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// One scenery group of the free-ride map with the triggers of its zone.
struct GroupObj {
  rv::GameObject* objItem = nullptr;   ///< the scenery
  rv::GameObject* colEnter = nullptr;  ///< the enter trigger
  rv::GameObject* clOut = nullptr;     ///< the leave trigger
};

/// Shows the scenery of a free-ride zone while the bike is inside it and hides it again when the bike leaves.
class GroupController : public rv::Behaviour<GroupController> {
 public:
  /// A group as the prefab names it: node paths from this component's object ("a/b" for children by name).
  struct GroupPaths {
    std::string objItem;
    std::string colEnter;
    std::string clOut;
  };

  std::vector<GroupObj> groups;
  std::vector<GroupPaths> groupPaths;  ///< resolved into `groups` at awake (again in every copy)

  void awake() override;

  /// Entering shows the scenery and arms the leave trigger; leaving hides it and re-arms the enter trigger.
  /// An index without a group is ignored.
  void SetOnEnter(bool enter, int indexGroup);

 private:
  rv::GameObject* resolve(const std::string& path, const char* field, std::size_t index) const;
};

}  // namespace rivora
