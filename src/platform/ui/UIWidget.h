#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIVertex.h"

namespace rv {

class Texture;
class UIPanel;
class UIRoot;
class UIScene;

/// A rectangle of the UI in design units: the base of every drawn element, and on its own an invisible area
/// (a hit target for a button, a container whose alpha fades its children).
///
/// The rectangle is `width` × `height` around the transform's origin, placed by `pivot` ((0, 0) bottom-left,
/// (0.5, 0.5) centred, (1, 1) top-right); the transform moves, scales and turns it (z rotation turns it on the
/// screen, counter-clockwise for positive degrees). Widgets draw in order of their panel's depth, then their own
/// `depth`, then the order in which they were enabled; hits go to the topmost `raycastTarget` under the pointer.
///
/// Geometry is made in the widget's own space and kept: it is rebuilt only when something it depends on changed,
/// so a widget that did not change costs a copy of its corners per frame and no allocation.
class UIWidget : public Component {
 public:
  UIWidget() = default;
  UIWidget(const UIWidget& o);
  UIWidget& operator=(const UIWidget&) = delete;
  ~UIWidget() override;

  float width = 100.f;   ///< design units
  float height = 100.f;  ///< design units
  Vector2 pivot{0.5f, 0.5f};
  /// Tint; its alpha also fades the widget's children.
  Color color = Color::white();
  int depth = 0;
  /// The widget takes pointer hits (buttons, scroll views and sliders set it on their widget).
  bool raycastTarget = false;

  std::unique_ptr<Component> clone() const override { return std::make_unique<UIWidget>(*this); }
  std::string_view typeName() const override { return "UIWidget"; }
  void onEnable() override;
  void onDisable() override;

  /// The rectangle in the widget's own space: x from `min().x` to `max().x`, y likewise.
  Vector2 min() const { return {-pivot.x * width, -pivot.y * height}; }
  Vector2 max() const { return {(1.f - pivot.x) * width, (1.f - pivot.y) * height}; }
  /// The rectangle's centre in its own space.
  Vector2 localCenter() const { return (min() + max()) * 0.5f; }
  /// The four corners in screen pixels (bottom-left, top-left, top-right, bottom-right), once a root laid out.
  void worldCorners(Vector3 out[4]) const;
  /// True when the screen point (pixels, y up) lies on the rectangle.
  bool containsScreenPoint(Vector2 pixels) const;
  /// Sets width and height together.
  void setSize(float w, float h) {
    width = w;
    height = h;
  }

  /// The root above this widget, or null (such a widget is neither drawn nor hit).
  UIRoot* root() const;
  /// The nearest panel at or above this widget, or null (the root's depth 0 then).
  UIPanel* panel() const;
  /// Alpha of the ancestors (panels' alpha and parent widgets' colour alpha) times this widget's own.
  float finalAlpha() const;

  /// The quads in the widget's own space, rebuilt first when stale. Four vertices per quad.
  const std::vector<UIVertex>& geometry();
  /// The image the quads sample; empty draws them in plain colour.
  virtual const std::shared_ptr<Texture>& texture() const;
  /// Forces the next `geometry()` to rebuild (after changing something the widget cannot see change).
  void markChanged() { changed_ = true; }
  /// How many times the geometry was rebuilt (tests: the cache holds).
  std::uint64_t rebuildCount() const { return rebuilds_; }
  /// The order in which it was enabled within its scene.
  std::uint64_t serial() const { return serial_; }

 protected:
  /// Appends the quads for the current state. The base widget draws nothing.
  virtual void build(std::vector<UIVertex>& /*out*/) {}
  /// True when a field the geometry depends on moved since the last build; the base checks the rectangle and the
  /// colour. Subclasses also compare their own fields and remember them in `remember`.
  virtual bool stale() const;
  virtual void remember();
  /// Appends a quad with corners (x0, y0)-(x1, y1) and texture coordinates (u0, v0) at the bottom-left corner to
  /// (u1, v1) at the top-right.
  static void quad(std::vector<UIVertex>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& c);

 private:
  struct Registration {
    UIScene* scene = nullptr;
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
  };
  void unregister();

  friend class UiRenderer;
  friend class UILayout;
  Registration reg_;
  std::uint64_t serial_ = 0;
  std::vector<UIVertex> geometry_;
  std::uint64_t rebuilds_ = 0;
  bool changed_ = true;
  float lastWidth_ = 0.f, lastHeight_ = 0.f;
  Vector2 lastPivot_;
  Color lastColor_;
};

}  // namespace rv
