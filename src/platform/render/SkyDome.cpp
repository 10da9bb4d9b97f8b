#include "platform/render/SkyDome.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace rv {

// Without a #version line: each user puts the one of its context first. A direction (w = 0) keeps the camera's
// position out, and z = w puts the dome on the far plane.
const char* const SkyDome::VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProj;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = (u_viewProj * vec4(a_position, 0.0)).xyww;
}
)";

const char* const SkyDome::FRAGMENT_SHADER = R"(
uniform sampler2D u_mainTex;
uniform vec4 u_color;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(u_mainTex, v_uv).rgb * u_color.rgb, 1.0);
}
)";

SkyDome SkyDome::build() {
  SkyDome dome;
  dome.vertices.reserve((RINGS + 1) * (COLUMNS + 1));
  for (int i = 0; i <= RINGS; ++i) {
    const float v = static_cast<float>(i) / RINGS, theta = v * MathUtil::PI;
    for (int j = 0; j <= COLUMNS; ++j) {
      const float u = static_cast<float>(j) / COLUMNS, phi = (u - 0.5f) * 2.f * MathUtil::PI;
      dome.vertices.push_back(
          {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi), u, v});
    }
  }
  dome.indices.reserve(static_cast<std::size_t>(RINGS * COLUMNS * 6));
  for (int i = 0; i < RINGS; ++i)
    for (int j = 0; j < COLUMNS; ++j) {
      const auto a = static_cast<std::uint32_t>(i * (COLUMNS + 1) + j), b = a + 1, c = a + COLUMNS + 1, d = c + 1;
      dome.indices.insert(dome.indices.end(), {a, c, b, b, c, d});
    }
  return dome;
}

}  // namespace rv
