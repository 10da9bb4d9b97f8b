#include "uicook/WinPrefab.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace rivora::uicook {

namespace {

/// A small fixed generator: the same pieces every cook.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : s_(seed) {}
  float next() {
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>(s_ >> 8) / 16777216.f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t s_;
};

/// Rounded to 1/100, so the file stays short and readable.
float r2(float v) { return std::round(v * 100.f) / 100.f; }

nlohmann::json track(const std::string& path, const char* property, nlohmann::json from, nlohmann::json to,
                     float duration, float delay, const char* ease) {
  return {{"path", path}, {"property", property}, {"from", std::move(from)}, {"to", std::move(to)},
          {"duration", r2(duration)}, {"delay", r2(delay)}, {"ease", ease}};
}

}  // namespace

std::string WinPrefab::json(const std::string& atlas) {
  using nlohmann::json;
  constexpr int kConfetti = 20, kStars = 6;
  Lcg rng(0x57A2u);
  json children = json::array();
  json tracks = json::array();
  for (int i = 0; i < kConfetti + kStars; ++i) {
    const bool isStar = i >= kConfetti;
    const std::string name = (isStar ? "star_" : "piece_") + std::to_string(isStar ? i - kConfetti : i);
    // Out and up from the centre (design space, y up), then a fall with a little drift.
    const float angle = rng.range(15.f, 165.f) * 3.14159265f / 180.f;
    const float reach = rng.range(110.f, 230.f);
    const float x1 = std::cos(angle) * reach, y1 = std::sin(angle) * reach * 0.8f + 20.f;
    const float x2 = x1 + rng.range(-45.f, 45.f), y2 = y1 - rng.range(220.f, 320.f);
    const float burst = rng.range(0.32f, 0.5f);
    const float spin = (rng.next() < 0.5f ? -1.f : 1.f) * rng.range(180.f, 720.f);
    const float fadeAt = rng.range(1.35f, 1.65f);
    const float size = isStar ? rng.range(26.f, 38.f) : rng.range(12.f, 22.f);
    json sprite = {{"type", "UISprite"}, {"atlas", {{"asset", atlas}}},
                   {"spriteName", isStar ? std::string("icon_star") : "confetti_" + std::to_string(i % 4)},
                   {"size", {r2(size), r2(size)}}, {"depth", 40}};
    if (isStar) sprite["color"] = {1.0, 0.84, 0.26, 1.0};
    children.push_back({{"name", name}, {"layer", "UI"}, {"transform", {{"position", {0, 0, 0}}, {"scale", {0.3, 0.3, 0.3}}}},
                        {"components", json::array({sprite})}});
    // Every track that starts later has one at 0 that resets its property when the loop comes round.
    tracks.push_back(track(name, "position", {0, 0}, {r2(x1), r2(y1)}, burst, 0.f, "EaseOut"));
    tracks.push_back(track(name, "position", {r2(x1), r2(y1)}, {r2(x2), r2(y2)}, kSeconds - burst, burst, "EaseIn"));
    tracks.push_back(track(name, "scale", {0.3}, {1.0}, 0.25f, 0.f, "EaseOut"));
    tracks.push_back(track(name, "rotation", {0}, {r2(spin)}, kSeconds, 0.f, "Linear"));
    tracks.push_back(track(name, "alpha", {1}, {1}, 0.01f, 0.f, "Linear"));
    tracks.push_back(track(name, "alpha", {1}, {0}, kSeconds - fadeAt, fadeAt, "EaseIn"));
  }
  json root = {{"name", "Particle_win"},
               {"layer", "UI"},
               {"components",
                json::array({{{"type", "UIAnimation"},
                              {"playAutomatically", "Burst"},
                              {"clips", json::array({{{"name", "Burst"}, {"wrapMode", "Loop"}, {"tracks", tracks}}})}}})},
               {"children", children}};
  return root.dump(1) + "\n";
}

}  // namespace rivora::uicook
