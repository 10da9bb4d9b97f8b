#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class Transform;
class UIScrollView;

/// On a scroll view's content (usually its grid): after every drag (the scroll view calls `recenter`) it springs the content so that the child
/// nearest the view's centre sits at the centre, and `centerOn` does the same for a given child (the career map
/// opens on the current level). Springs on unscaled time at `springStrength` per second.
class UICenterOnChild : public Behaviour<UICenterOnChild> {
 public:
  float springStrength = 8.f;
  /// Called with the child once it is chosen.
  std::vector<std::function<void(Transform&)>> onCenter;

  UICenterOnChild() = default;
  UICenterOnChild(const UICenterOnChild& o) : Behaviour<UICenterOnChild>(o), springStrength(o.springStrength) {}

  std::string_view typeName() const override { return "UICenterOnChild"; }
  void start() override;
  void update() override;

  /// Centres on the child nearest the view's centre.
  void recenter();
  /// Springs the content so that `child` (one of this object's children) is at the view's centre.
  void centerOn(Transform& child);
  /// Moves there at once.
  void centerOnNow(Transform& child);
  Transform* centeredObject() const { return centered_; }
  bool isMoving() const { return moving_; }

 private:
  UIScrollView* scrollView();
  /// The content's remaining movement, in the panel's design units, for the child to be at the view's centre.
  bool offsetFor(Transform& child, float& dx, float& dy);

  UIScrollView* view_ = nullptr;
  Transform* centered_ = nullptr;
  bool moving_ = false;
};

}  // namespace rv
