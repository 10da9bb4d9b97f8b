#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAtlas.h"

namespace rv {

void UISprite::awake() {
  if (!atlas && engine().hasResources()) atlas = engine().resources().load<UIAtlas>("UI/atlases/Shapes");
}

const std::shared_ptr<Texture>& UISprite::texture() const { return atlas ? atlas->texture() : UIWidget::texture(); }

bool UISprite::stale() const {
  return UIWidget::stale() || atlas.get() != lastAtlas_ || spriteName != lastSprite_ || type != lastType_ ||
         fillDirection != lastDirection_ || fillAmount != lastFill_ || invert != lastInvert_;
}

void UISprite::remember() {
  UIWidget::remember();
  lastAtlas_ = atlas.get();
  lastSprite_.assign(spriteName);
  lastType_ = type;
  lastDirection_ = fillDirection;
  lastFill_ = fillAmount;
  lastInvert_ = invert;
}

void UISprite::makePixelPerfect() {
  if (const UIAtlas::Sprite* s = atlas ? atlas->sprite(spriteName) : nullptr) {
    width = static_cast<float>(s->width);
    height = static_cast<float>(s->height);
  }
}

void UISprite::build(std::vector<UIVertex>& out) {
  Vector2 uvLo{0.f, 1.f}, uvHi{1.f, 0.f};  // bottom-left and top-right texture coordinates
  if (atlas && atlas->texture()) {
    const UIAtlas::Sprite* s = atlas->sprite(spriteName);
    if (!s) {
      // Drawn as the whole image, so the mistake shows; reported once per name.
      if (reported_ != spriteName) {
        reported_ = spriteName;
        Log::error("UISprite \"", gameObject().name(), "\": the atlas \"", atlas->path(), "\" has no sprite \"",
                   spriteName, "\"");
      }
    } else {
      const float W = static_cast<float>(atlas->texture()->width()), H = static_cast<float>(atlas->texture()->height());
      uvLo = {static_cast<float>(s->x) / W, static_cast<float>(s->y + s->height) / H};
      uvHi = {static_cast<float>(s->x + s->width) / W, static_cast<float>(s->y) / H};
    }
  }
  switch (type) {
    case Type::Simple: quad(out, min(), max(), uvLo, uvHi, color); break;
    case Type::Sliced: buildSliced(out, uvLo, uvHi); break;
    case Type::Filled: buildFilled(out, uvLo, uvHi); break;
  }
}

void UISprite::buildSliced(std::vector<UIVertex>& out, Vector2 uvLo, Vector2 uvHi) {
  const UIAtlas::Sprite* s = atlas ? atlas->sprite(spriteName) : nullptr;
  if (!s || (s->left + s->right + s->top + s->bottom) == 0) {
    quad(out, min(), max(), uvLo, uvHi, color);
    return;
  }
  const Vector2 lo = min(), hi = max();
  // Borders shrink together when the widget is smaller than they are.
  float l = static_cast<float>(s->left), r = static_cast<float>(s->right);
  float b = static_cast<float>(s->bottom), t = static_cast<float>(s->top);
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  if (l + r > w && l + r > 0.f) {
    const float f = w / (l + r);
    l *= f;
    r *= f;
  }
  if (b + t > h && b + t > 0.f) {
    const float f = h / (b + t);
    b *= f;
    t *= f;
  }
  const float xs[4] = {lo.x, lo.x + l, hi.x - r, hi.x};
  const float ys[4] = {lo.y, lo.y + b, hi.y - t, hi.y};
  const float du = (uvHi.x - uvLo.x) / static_cast<float>(s->width), dv = (uvHi.y - uvLo.y) / static_cast<float>(s->height);
  const float us[4] = {uvLo.x, uvLo.x + static_cast<float>(s->left) * du, uvHi.x - static_cast<float>(s->right) * du,
                       uvHi.x};
  const float vs[4] = {uvLo.y, uvLo.y + static_cast<float>(s->bottom) * dv, uvHi.y - static_cast<float>(s->top) * dv,
                       uvHi.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      quad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
}

void UISprite::buildFilled(std::vector<UIVertex>& out, Vector2 uvLo, Vector2 uvHi) {
  const float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0.f) return;
  const Vector2 lo = min(), hi = max();
  auto uvAt = [&](Vector2 p) {
    const float fx = hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0.f;
    const float fy = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.f;
    return Vector2{uvLo.x + (uvHi.x - uvLo.x) * fx, uvLo.y + (uvHi.y - uvLo.y) * fy};
  };
  if (fillDirection == FillDirection::Horizontal || fillDirection == FillDirection::Vertical) {
    Vector2 a = lo, b = hi;
    if (fillDirection == FillDirection::Horizontal) {
      if (invert) a.x = hi.x - (hi.x - lo.x) * fill;
      else b.x = lo.x + (hi.x - lo.x) * fill;
    } else {
      if (invert) a.y = hi.y - (hi.y - lo.y) * fill;
      else b.y = lo.y + (hi.y - lo.y) * fill;
    }
    quad(out, a, b, uvAt(a), uvAt(b), color);
    return;
  }
  // Radial fills are made of quarter sweeps. One sweep turns from the axis U towards the axis V about O by a
  // fraction t of 90°, in the square spanned by U and V: a triangle up to 45°, then a quad.
  const Vector2 c = (lo + hi) * 0.5f;
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  auto mirror = [&](Vector2 p) { return invert ? Vector2{2.f * c.x - p.x, p.y} : p; };
  auto sweep = [&](Vector2 O, Vector2 U, Vector2 V, float t) {
    if (t <= 0.f) return;
    const float theta = std::min(t, 1.f) * 1.5707964f;
    Vector2 p[4];
    p[0] = O;
    p[1] = O + U;
    if (theta <= 0.7853982f) {
      p[2] = p[3] = O + U + V * std::tan(theta);
    } else {
      p[2] = O + U + V;
      p[3] = O + U * (1.f / std::tan(theta)) + V;
    }
    for (const Vector2& q : p) {
      const Vector2 m = mirror(q);
      out.push_back({m, uvAt(m), color});
    }
  };
  switch (fillDirection) {
    case FillDirection::Radial90: sweep(lo, {0.f, h}, {w, 0.f}, fill); break;
    case FillDirection::Radial180: {
      const Vector2 O{c.x, lo.y};
      sweep(O, {-w * 0.5f, 0.f}, {0.f, h}, fill * 2.f);
      sweep(O, {0.f, h}, {w * 0.5f, 0.f}, fill * 2.f - 1.f);
      break;
    }
    default: {
      const Vector2 up{0.f, h * 0.5f}, right{w * 0.5f, 0.f};
      sweep(c, up, right, fill * 4.f);
      sweep(c, right, -up, fill * 4.f - 1.f);
      sweep(c, -up, -right, fill * 4.f - 2.f);
      sweep(c, -right, up, fill * 4.f - 3.f);
      break;
    }
  }
}

}  // namespace rv
