#include "platform/ui/UiRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Matrix4x4.h"
#include "platform/resources/Material.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScene.h"
#include "platform/ui/UIWidget.h"

namespace rv {
namespace {

constexpr std::uint64_t SWEEP_FRAMES = 300;  // how often materials of images nothing else holds are let go

// Cuts an axis-aligned quad (corners bottom-left, top-left, top-right, bottom-right) to [lo, hi]; false when
// nothing is left. Texture coordinates are cut in proportion.
bool clipQuad(QuadVertex* q, Vector2 lo, Vector2 hi) {
  const float x0 = q[0].position.x, x1 = q[2].position.x, y0 = q[0].position.y, y1 = q[2].position.y;
  const bool aligned = q[1].position.x == x0 && q[3].position.x == x1 && q[1].position.y == y1 && q[3].position.y == y0 &&
                       x1 > x0 && y1 > y0;
  float bx0 = q[0].position.x, bx1 = bx0, by0 = q[0].position.y, by1 = by0;
  for (int i = 1; i < 4; ++i) {
    bx0 = std::min(bx0, q[i].position.x);
    bx1 = std::max(bx1, q[i].position.x);
    by0 = std::min(by0, q[i].position.y);
    by1 = std::max(by1, q[i].position.y);
  }
  if (bx1 < lo.x || bx0 > hi.x || by1 < lo.y || by0 > hi.y) return false;
  if (!aligned) return true;
  const float cx0 = std::max(x0, lo.x), cx1 = std::min(x1, hi.x), cy0 = std::max(y0, lo.y), cy1 = std::min(y1, hi.y);
  if (cx1 <= cx0 || cy1 <= cy0) return false;
  const Vector2 uv0 = q[0].uv, uv2 = q[2].uv;
  auto u = [&](float x) { return uv0.x + (uv2.x - uv0.x) * (x - x0) / (x1 - x0); };
  auto v = [&](float y) { return uv0.y + (uv2.y - uv0.y) * (y - y0) / (y1 - y0); };
  q[0].position = {cx0, cy0, 0.f};
  q[1].position = {cx0, cy1, 0.f};
  q[2].position = {cx1, cy1, 0.f};
  q[3].position = {cx1, cy0, 0.f};
  q[0].uv = {u(cx0), v(cy0)};
  q[1].uv = {u(cx0), v(cy1)};
  q[2].uv = {u(cx1), v(cy1)};
  q[3].uv = {u(cx1), v(cy0)};
  return true;
}

}  // namespace

UiRenderer::UiRenderer() : white_(std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>(64, 255))) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::gather(Engine& engine) {
  items_.clear();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    const UIScene* ui = scene->findSystem<UIScene>();
    if (!ui) continue;
    for (UIWidget* w : ui->widgets()) {
      if (!w->isActiveAndEnabled()) continue;
      Item it{w, 0, w->depth, w->serial(), false, {}, {}};
      bool panelSeen = false, rooted = false;
      // One walk up: the nearest panel gives the depth; every clipping panel above narrows the clip rectangle.
      for (const Transform* t = &w->transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const UIPanel* p = o.getComponent<UIPanel>(); p && p->enabled()) {
          if (!panelSeen) {
            it.panelDepth = p->depth;
            panelSeen = true;
          }
          if (p->clipping) {
            Vector2 lo, hi;
            p->screenClip(lo, hi);
            if (!it.clip) {
              it.clipLo = lo;
              it.clipHi = hi;
              it.clip = true;
            } else {
              it.clipLo = {std::max(it.clipLo.x, lo.x), std::max(it.clipLo.y, lo.y)};
              it.clipHi = {std::min(it.clipHi.x, hi.x), std::min(it.clipHi.y, hi.y)};
            }
          }
        }
        if (o.getComponent<UIRoot>()) {
          rooted = true;
          break;
        }
      }
      if (rooted) items_.push_back(it);
    }
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.serial < b.serial;
  });
}

const Material* UiRenderer::materialFor(const std::shared_ptr<Texture>& texture) {
  const std::shared_ptr<Texture>& t = texture ? texture : white_;
  auto it = materials_.find(t.get());
  if (it != materials_.end() && it->second.texture.lock() == t) return it->second.material.get();
  MaterialSlot slot;
  slot.texture = t;
  slot.material = std::make_shared<Material>("Transparent");
  slot.material->setMainTexture(t);
  const Material* m = slot.material.get();
  materials_[t.get()] = std::move(slot);
  return m;
}

void UiRenderer::flush(RenderDevice& device, const Material* material, std::size_t from) {
  const std::size_t n = (quads_.size() - from) / 4;
  if (n == 0 || !material) return;
  device.drawQuads(material, ShaderKind::Transparent, quads_.data() + from, static_cast<int>(n));
  ++batches_;
}

void UiRenderer::sweep() {
  // A material holds its image: let go of those that nothing but the material still holds.
  for (auto it = materials_.begin(); it != materials_.end();) {
    const auto t = it->second.texture.lock();
    if (!t || (t.use_count() <= 2 && t != white_)) it = materials_.erase(it);
    else ++it;
  }
}

void UiRenderer::drawOverlay(RenderDevice& device, Engine& engine, int width, int height) {
  ViewState v;
  v.x = v.y = 0;
  v.width = width;
  v.height = height;
  draw(device, engine, v, width, height);
}

void UiRenderer::drawOverlayInView(RenderDevice& device, Engine& engine, const ViewState& into, int width,
                                   int height) {
  ViewState v;
  v.target = into.target;
  v.x = into.x;
  v.y = into.y;
  v.width = into.width;
  v.height = into.height;
  draw(device, engine, v, width, height);
}

void UiRenderer::draw(RenderDevice& device, Engine& engine, ViewState& v, int width, int height) {
  widgetsDrawn_ = quadsDrawn_ = batches_ = 0;
  if (++frames_ % SWEEP_FRAMES == 0) sweep();
  if (width <= 0 || height <= 0 || v.width <= 0 || v.height <= 0) return;
  UILayout::run(engine);
  gather(engine);
  if (items_.empty()) return;

  v.clearDepth = true;  // the scene's depth must not hide the UI
  // The layout's pixels (y up from the bottom-left of a width × height screen) to clip space of the view: scaled
  // uniformly to fit it and centred (1 and no offset when the view is that screen); z stays 0.
  const float vw = static_cast<float>(v.width), vh = static_cast<float>(v.height);
  const float scale = std::min(vw / static_cast<float>(width), vh / static_cast<float>(height));
  const float ox = 0.5f * (vw - scale * static_cast<float>(width));
  const float oy = 0.5f * (vh - scale * static_cast<float>(height));
  Matrix4x4 p;
  p.at(0, 0) = 2.f * scale / vw;
  p.at(1, 1) = 2.f * scale / vh;
  p.at(0, 3) = 2.f * ox / vw - 1.f;
  p.at(1, 3) = 2.f * oy / vh - 1.f;
  v.projection = p;
  v.viewProjection = p;
  v.ambient = Color::white();

  quads_.clear();
  const Material* current = nullptr;
  std::size_t batchStart = 0;
  bool begun = false;
  for (const Item& it : items_) {
    UIWidget& w = *it.widget;
    const float alpha = w.finalAlpha();
    if (alpha <= 0.f) continue;
    const std::vector<UIVertex>& g = w.geometry();
    if (g.empty()) continue;
    const Material* m = materialFor(w.texture());
    if (m != current) {
      if (!begun) {
        device.beginView(v);
        begun = true;
      }
      flush(device, current, batchStart);
      current = m;
      batchStart = quads_.size();
    }
    const Transform& t = w.transform();
    const Matrix4x4 model = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale());
    for (std::size_t i = 0; i + 3 < g.size(); i += 4) {
      QuadVertex q[4];
      for (int k = 0; k < 4; ++k) {
        const UIVertex& u = g[i + static_cast<std::size_t>(k)];
        Vector3 pos = model.multiplyPoint3x4({u.position.x, u.position.y, 0.f});
        pos.z = 0.f;
        q[k] = {pos, u.uv, Color{u.color.r, u.color.g, u.color.b, u.color.a * alpha}};
      }
      if (it.clip && !clipQuad(q, it.clipLo, it.clipHi)) continue;
      quads_.insert(quads_.end(), q, q + 4);
      ++quadsDrawn_;
    }
    ++widgetsDrawn_;
  }
  if (begun) {
    flush(device, current, batchStart);
    device.endView();
  }
}

}  // namespace rv
