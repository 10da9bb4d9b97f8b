#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"

namespace rv {

class Material;
class Texture;
class UIWidget;

/// Draws every root's widgets over the cameras' picture, as the renderer's last pass of the frame: one
/// screen-space view in pixels (y up), no depth test against the scene, widgets in panel depth, then widget
/// depth, then enabling order, consecutive widgets of the same image in one batch of quads. A camera that asks for
/// the overlays in its own picture (the stereo view's eyes) gets them there instead, the screen's layout scaled
/// uniformly into its viewport.
///
/// Panels that clip cut their widgets' quads to the clip rectangle (texture coordinates cut alike); a turned quad
/// that crosses the edge is kept whole. Storage is kept between frames: a steady UI allocates nothing.
class UiRenderer final : public Renderer::Overlay {
 public:
  UiRenderer();
  ~UiRenderer() override;

  void drawOverlay(RenderDevice& device, Engine& engine, int width, int height) override;
  void drawOverlayInView(RenderDevice& device, Engine& engine, const ViewState& into, int width, int height) override;

  /// What the last frame drew.
  int widgetsDrawn() const { return widgetsDrawn_; }
  int quadsDrawn() const { return quadsDrawn_; }
  int batches() const { return batches_; }

 private:
  struct Item {
    UIWidget* widget;
    int panelDepth;
    int depth;
    std::uint64_t serial;
    bool clip;
    Vector2 clipLo, clipHi;
  };
  struct MaterialSlot {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<Material> material;
  };
  /// The widgets into `v`'s target and rectangle, laid out for a `width` × `height` screen.
  void draw(RenderDevice& device, Engine& engine, ViewState& v, int width, int height);
  void gather(Engine& engine);
  const Material* materialFor(const std::shared_ptr<Texture>& texture);
  void flush(RenderDevice& device, const Material* material, std::size_t from);
  void sweep();

  std::vector<Item> items_;
  std::vector<QuadVertex> quads_;
  std::unordered_map<const Texture*, MaterialSlot> materials_;
  std::shared_ptr<Texture> white_;
  std::uint64_t frames_ = 0;
  int widgetsDrawn_ = 0, quadsDrawn_ = 0, batches_ = 0;
};

}  // namespace rv
