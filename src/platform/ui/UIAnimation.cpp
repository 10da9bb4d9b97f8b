#include "platform/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace rv {

UIAnimation::UIAnimation(const UIAnimation& o)
    : Behaviour<UIAnimation>(o), clips(o.clips), playAutomatically(o.playAutomatically), ignoreTimeScale(o.ignoreTimeScale) {}

float UIAnimation::Clip::length() const {
  float l = 0.f;
  for (const Track& t : tracks) l = std::max(l, t.delay + t.duration);
  return l;
}

void UIAnimation::awake() {
  states_.clear();
  states_.reserve(clips.size());
  for (const Clip& c : clips) states_.push_back({c.name, 0.f, 1.f, 1.f, c.wrapMode, false, c.length()});
}

void UIAnimation::start() {
  if (!playAutomatically.empty()) play(playAutomatically);
}

const UIAnimation::Clip* UIAnimation::clip(std::string_view name) const {
  for (const Clip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

UIAnimation::State* UIAnimation::state(std::string_view name) {
  if (states_.size() != clips.size()) awake();  // clips set from code after waking
  for (State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool UIAnimation::play(std::string_view name) {
  State* s = state(name);
  if (!s) return false;
  s->time = 0.f;
  s->enabled = true;
  s->length = clip(name)->length();
  apply(*clip(name), 0.f, s->weight);
  return true;
}

void UIAnimation::stop(std::string_view name) {
  if (State* s = state(name)) s->enabled = false;
}

void UIAnimation::stop() {
  for (State& s : states_) s.enabled = false;
}

bool UIAnimation::isPlaying(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return s.enabled;
  return false;
}

bool UIAnimation::isPlaying() const {
  for (const State& s : states_)
    if (s.enabled) return true;
  return false;
}

void UIAnimation::sample(std::string_view name, float seconds) {
  if (const Clip* c = clip(name)) apply(*c, seconds, 1.f);
}

void UIAnimation::update() { advance(ignoreTimeScale ? time().unscaledDeltaTime : time().deltaTime); }

void UIAnimation::advance(float seconds) {
  if (states_.size() != clips.size()) awake();
  for (std::size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (!s.enabled) continue;
    s.time += seconds * s.speed;
    const Clip& c = clips[i];
    float t = s.time;
    bool finished = false;
    if (s.length <= 0.f) {
      t = 0.f;
      finished = s.wrapMode == WrapMode::Once;
    } else {
      switch (s.wrapMode) {
        case WrapMode::Once:
          finished = s.time >= s.length;
          t = std::min(s.time, s.length);
          break;
        case WrapMode::ClampForever: t = std::min(s.time, s.length); break;
        case WrapMode::Loop: t = std::fmod(s.time, s.length); break;
        case WrapMode::PingPong: {
          const float p = std::fmod(s.time, 2.f * s.length);
          t = p <= s.length ? p : 2.f * s.length - p;
          break;
        }
      }
    }
    apply(c, t, s.weight);
    if (finished) {
      s.enabled = false;
      for (auto& f : onFinished) f(s.name);
    }
  }
}

Transform* UIAnimation::resolve(const std::string& path) {
  if (path.empty() || path == ".") return &transform();
  return transform().find(path);
}

void UIAnimation::apply(const Clip& c, float seconds, float weight) {
  if (weight <= 0.f) return;
  for (const Track& tr : c.tracks) {
    Transform* target = resolve(tr.path);
    if (!target) continue;  // a missing optional part of the panel is skipped
    float f = tr.duration > 0.f ? std::clamp((seconds - tr.delay) / tr.duration, 0.f, 1.f) : (seconds >= tr.delay ? 1.f : 0.f);
    // Tracks that have not begun keep their values: a delayed fade-in does not blink first.
    if (seconds < tr.delay && tr.duration > 0.f) continue;
    switch (tr.ease) {
      case Ease::Linear: break;
      case Ease::EaseIn: f = f * f; break;
      case Ease::EaseOut: f = 1.f - (1.f - f) * (1.f - f); break;
      case Ease::EaseInOut: f = f * f * (3.f - 2.f * f); break;
    }
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = tr.from[static_cast<std::size_t>(k)] + (tr.to[static_cast<std::size_t>(k)] - tr.from[static_cast<std::size_t>(k)]) * f;
    GameObject& o = target->gameObject();
    switch (tr.property) {
      case Property::Position: {
        Vector3 p = target->localPosition();
        const Vector3 want{v[0], v[1], tr.components >= 3 ? v[2] : p.z};
        target->setLocalPosition(weight >= 1.f ? want : p + (want - p) * weight);
        break;
      }
      case Property::Scale: {
        const Vector3 want = tr.components == 1 ? Vector3{v[0], v[0], v[0]}
                                                : Vector3{v[0], v[1], tr.components >= 3 ? v[2] : 1.f};
        const Vector3 s = target->localScale();
        target->setLocalScale(weight >= 1.f ? want : s + (want - s) * weight);
        break;
      }
      case Property::Rotation: {
        Vector3 e = target->localEulerAngles();
        e.z = v[0];
        target->setLocalEulerAngles(e);
        break;
      }
      case Property::Alpha:
        if (auto* w = o.getComponent<UIWidget>()) w->color.a = v[0];
        else if (auto* p = o.getComponent<UIPanel>()) p->alpha = v[0];
        break;
      case Property::Color:
        if (auto* w = o.getComponent<UIWidget>()) w->color = {v[0], v[1], v[2], tr.components >= 4 ? v[3] : w->color.a};
        break;
      case Property::Fill:
        if (auto* s = o.getComponent<UISprite>()) s->fillAmount = v[0];
        else if (auto* b = o.getComponent<UIProgressBar>()) b->value = v[0];
        break;
    }
  }
}

bool UIAnimation::parseClips(const nlohmann::json& clips, std::vector<Clip>& out, std::string& error) {
  out.clear();
  if (!clips.is_array()) {
    error = "expected an array of clips";
    return false;
  }
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const nlohmann::json& c = clips[i];
    const std::string at = "/" + std::to_string(i);
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
      error = at + ": expected {\"name\": ..., \"tracks\": [...]}";
      return false;
    }
    Clip clip;
    clip.name = c["name"].get<std::string>();
    if (c.contains("wrapMode")) {
      const std::string w = c["wrapMode"].is_string() ? c["wrapMode"].get<std::string>() : "";
      if (w == "Once") clip.wrapMode = WrapMode::Once;
      else if (w == "Loop") clip.wrapMode = WrapMode::Loop;
      else if (w == "PingPong") clip.wrapMode = WrapMode::PingPong;
      else if (w == "ClampForever") clip.wrapMode = WrapMode::ClampForever;
      else {
        error = at + "/wrapMode: expected Once, Loop, PingPong or ClampForever";
        return false;
      }
    }
    const nlohmann::json* tracks = c.contains("tracks") ? &c["tracks"] : nullptr;
    if (tracks && !tracks->is_array()) {
      error = at + "/tracks: expected an array";
      return false;
    }
    for (std::size_t k = 0; tracks && k < tracks->size(); ++k) {
      const nlohmann::json& t = (*tracks)[k];
      const std::string tat = at + "/tracks/" + std::to_string(k);
      if (!t.is_object()) {
        error = tat + ": expected a track object";
        return false;
      }
      Track tr;
      if (t.contains("path")) {
        if (!t["path"].is_string()) {
          error = tat + "/path: expected a path below the animation's object";
          return false;
        }
        tr.path = t["path"].get<std::string>();
      }
      // A property that is not a string is as unknown as a misspelt one (and must not throw out of the loader).
      const std::string prop =
          t.contains("property") && t["property"].is_string() ? t["property"].get<std::string>() : std::string();
      static constexpr std::pair<std::string_view, Property> PROPS[] = {
          {"position", Property::Position}, {"scale", Property::Scale}, {"rotation", Property::Rotation},
          {"alpha", Property::Alpha},       {"color", Property::Color}, {"fill", Property::Fill}};
      bool known = false;
      for (const auto& [n, p] : PROPS)
        if (prop == n) {
          tr.property = p;
          known = true;
        }
      if (!known) {
        error = tat + "/property: expected position, scale, rotation, alpha, color or fill";
        return false;
      }
      auto values = [&](const char* key, std::array<float, 4>& dst) {
        if (!t.contains(key)) return false;
        const nlohmann::json& a = t[key];
        if (a.is_number()) {
          dst[0] = a.get<float>();
          return (tr.components = 1), true;
        }
        if (!a.is_array() || a.empty() || a.size() > 4) return false;
        for (std::size_t n = 0; n < a.size(); ++n) {
          if (!a[n].is_number()) return false;
          dst[n] = a[n].get<float>();
        }
        tr.components = static_cast<int>(a.size());
        return true;
      };
      if (!values("from", tr.from) || !values("to", tr.to)) {
        error = tat + ": expected \"from\" and \"to\", each a number or 1 to 4 numbers";
        return false;
      }
      auto number = [&](const char* key, float& dst) {
        if (!t.contains(key)) return true;
        if (!t[key].is_number() || t[key].get<float>() < 0.f) return false;
        dst = t[key].get<float>();
        return true;
      };
      if (!number("duration", tr.duration) || !number("delay", tr.delay)) {
        error = tat + ": duration and delay are seconds, 0 or more";
        return false;
      }
      if (t.contains("ease")) {
        const std::string e = t["ease"].is_string() ? t["ease"].get<std::string>() : "";
        if (e == "Linear") tr.ease = Ease::Linear;
        else if (e == "EaseIn") tr.ease = Ease::EaseIn;
        else if (e == "EaseOut") tr.ease = Ease::EaseOut;
        else if (e == "EaseInOut") tr.ease = Ease::EaseInOut;
        else {
          error = tat + "/ease: expected Linear, EaseIn, EaseOut or EaseInOut";
          return false;
        }
      }
      clip.tracks.push_back(std::move(tr));
    }
    out.push_back(std::move(clip));
  }
  return true;
}

}  // namespace rv
