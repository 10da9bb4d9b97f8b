#pragma once
#include "platform/core/Component.h"

namespace rv {

/// Lays its children out in cells of `cellWidth` × `cellHeight` design units, the first at the grid's origin:
/// along x then down (`Horizontal`) or down then along x (`Vertical`), `maxPerLine` to a line (0: one line).
/// Inactive children take no cell unless `hideInactive` is off. It lays out when it starts, when a child is added
/// or removed, and on `reposition`.
class UIGrid : public Behaviour<UIGrid> {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200.f;
  float cellHeight = 200.f;
  int maxPerLine = 0;
  bool hideInactive = true;

  std::string_view typeName() const override { return "UIGrid"; }
  void start() override;
  void update() override;
  void reposition();

 private:
  int laidOut_ = -1;  // children at the last layout
};

}  // namespace rv
