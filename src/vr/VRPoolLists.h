#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace rivora {

/// The list moves the three VR pools share (cars, coins, oil cans). Members are scene objects the pools never own;
/// a member is in exactly one of `usingList` and `useableList` once `recycleAll` has run. Both lists are given the
/// full list's capacity, so that no move allocates during a ride.
namespace VRPoolLists {

/// Empties both lists, switches every member off and appends it to `useableList` in list order.
inline void recycleAll(const std::vector<rv::GameObject*>& all, std::vector<rv::GameObject*>& usingList,
                       std::vector<rv::GameObject*>& useableList) {
  usingList.clear();
  useableList.clear();
  usingList.reserve(all.size());
  useableList.reserve(all.size());
  for (rv::GameObject* o : all) {
    o->setActive(false);
    useableList.push_back(o);
  }
}

/// The first free member, switched on and moved to `usingList`; null (and nothing changes) when none is free.
inline rv::GameObject* take(std::vector<rv::GameObject*>& usingList, std::vector<rv::GameObject*>& useableList) {
  if (useableList.empty()) return nullptr;
  rv::GameObject* o = useableList.front();
  o->setActive(true);
  usingList.push_back(o);
  useableList.erase(useableList.begin());
  return o;
}

/// Switches a member in use off and makes it free again; one not in use is left alone.
inline void put(rv::GameObject* o, std::vector<rv::GameObject*>& usingList,
                std::vector<rv::GameObject*>& useableList) {
  const auto at = std::find(usingList.begin(), usingList.end(), o);
  if (at == usingList.end()) return;
  o->setActive(false);
  useableList.push_back(o);
  usingList.erase(at);
}

/// Moves every member in use back by `deltaPosz` along world forward (the floating origin).
inline void shiftBack(const std::vector<rv::GameObject*>& usingList, float deltaPosz) {
  for (rv::GameObject* o : usingList) o->transform().translate(rv::Vector3(0.f, 0.f, -deltaPosz));
}

}  // namespace VRPoolLists
}  // namespace rivora
