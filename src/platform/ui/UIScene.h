#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Scene.h"

namespace rv {

class UIAnchor;
class UIRoot;
class UIWidget;

/// The widgets of one scene that are active and enabled, kept current by the widgets themselves (they join in
/// onEnable and leave in onDisable), so that drawing and hit-testing never walk the whole object list. The lists
/// keep their storage: a steady UI registers nothing per frame.
class UIScene : public SceneSystem {
 public:
  void add(UIWidget& w);
  void remove(UIWidget& w);
  void add(UIRoot& r);
  void remove(UIRoot& r);
  void add(UIAnchor& a);
  void remove(UIAnchor& a);

  const std::vector<UIWidget*>& widgets() const { return widgets_; }
  const std::vector<UIRoot*>& roots() const { return roots_; }
  const std::vector<UIAnchor*>& anchors() const { return anchors_; }
  bool contains(const UIWidget* w) const;
  /// Incremented on every add and remove: cached orders built from the lists are stale when it moved.
  std::uint64_t revision() const { return revision_; }
  /// The order in which widgets joined: ties of depth draw in this order.
  std::uint64_t nextSerial() { return ++serial_; }

 private:
  std::vector<UIWidget*> widgets_;
  std::vector<UIRoot*> roots_;
  std::vector<UIAnchor*> anchors_;
  std::uint64_t revision_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace rv
