/*
 * Keeps the lists of a scene's widgets, roots and anchors as plain pointers it does not own.
 * Adding twice or removing something absent leaves a list as it was, but for widgets the revision
 * still moves.
 */
#include "platform/ui/UIScene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rv {
namespace {

template <typename T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void UIScene::add(UIWidget& w) {
  addOnce(widgets_, &w);
  ++revision_;
}
void UIScene::remove(UIWidget& w) {
  erase(widgets_, &w);
  ++revision_;
}
void UIScene::add(UIRoot& r) { addOnce(roots_, &r); }
void UIScene::remove(UIRoot& r) { erase(roots_, &r); }
void UIScene::add(UIAnchor& a) { addOnce(anchors_, &a); }
void UIScene::remove(UIAnchor& a) { erase(anchors_, &a); }

// Compares addresses without reading through `w`, so a remembered pointer can be tested before
// use.
bool UIScene::contains(const UIWidget* w) const {
  return std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end();
}

}  // namespace rv
