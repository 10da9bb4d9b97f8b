#include "platform/render/GlShaders.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace rv::GlShaders {

// Lighting is worked out per vertex: the light is one direction and the sky, so a surface's light varies smoothly
// across its triangles, and on a software rasteriser every operation per pixel is what a frame costs. The pixels
// keep what does not interpolate: the texture, the cut-out test, the fog's distance and the water's highlight.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;  // xy scale, zw offset
uniform vec4 u_color;
uniform vec3 u_ambient;
uniform vec3 u_skyLight;  // on faces looking up; half on upright faces, none on faces looking down
uniform vec3 u_sunDir;    // the way the light travels
uniform vec3 u_sunColor;
uniform vec3 u_cameraPos;
out vec3 v_fromEye;  // metres from the camera to the vertex, for the fog and the water's highlight
out vec2 v_uv;
out vec4 v_tint;  // material colour × vertex colour, lit
#ifdef WATER
out vec3 v_normal;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_fromEye = world.xyz - u_cameraPos;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_tint = u_color * a_color;
#ifdef LIT
  vec3 n = normalize(u_normalMatrix * a_normal);
#ifdef WATER
  v_normal = n;
#endif
#ifdef CUTOUT
  float facing = abs(dot(n, -u_sunDir));  // cut-out cards are leaves and mesh: the sun shows through from behind
#else
  float facing = max(dot(n, -u_sunDir), 0.0);
#endif
  v_tint.rgb *= u_ambient + u_skyLight * (0.5 + 0.5 * n.y) + u_sunColor * facing;
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const MESH_FRAGMENT = R"(
uniform sampler2D u_mainTex;
uniform vec3 u_sunDir;  // the way the light travels
uniform vec3 u_sunColor;
uniform vec3 u_fogColor;
// The fog factor is clamp(x − distance × y): x = end / (end − start), y = 1 / (end − start) per metre; x = 1 and
// y = 0 without fog.
uniform vec3 u_fogParams;
uniform float u_time;
uniform float u_cutoff;  // alpha below which a texel is not drawn (CUTOUT)
in vec3 v_fromEye;
in vec2 v_uv;
in vec4 v_tint;
#ifdef WATER
in vec3 v_normal;
#endif
out vec4 fragColor;
void main() {
  vec2 uv = v_uv;
#ifdef WATER
  uv += vec2(0.02, 0.013) * u_time;  // texture widths per second
#endif
  vec4 c = texture(u_mainTex, uv);
#ifdef CUTOUT
  if (c.a < u_cutoff) discard;
#endif
  c *= v_tint;
#if defined(LIT) && defined(WATER)
  vec3 n = normalize(v_normal);
  vec3 toEye = normalize(-v_fromEye);
  vec3 h = normalize(toEye - u_sunDir);
  c.rgb += u_sunColor * (0.6 * pow(max(dot(n, h), 0.0), 64.0));
#endif
#ifdef FOG
  // No branch and no division per pixel: the view's uniforms make the factor exactly 1 when it has no fog.
  float f = clamp(u_fogParams.x - length(v_fromEye) * u_fogParams.y, 0.0, 1.0);
#ifdef ADDITIVE
  c.rgb *= f;  // glows fade out into fog rather than tinting it
#else
  c.rgb = mix(u_fogColor, c.rgb, f);
#endif
#endif
#ifdef OPAQUE
  c.a = 1.0;  // an opaque surface leaves no see-through pixel in the window or a target image
#endif
  fragColor = c;
}
)";

// Orthographic views look one way: a triangle covers the view and each pixel looks up the panorama by its view
// direction. The direction from the near to the far plane is affine in the view's x and y, so it is worked out at
// the three corners and interpolated: the pixels only normalise it and turn it into angles.
const char* const FLAT_SKY_VERTEX = R"(
uniform mat4 u_invViewProj;
out vec3 v_dir;
void main() {
  vec2 p = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);  // clockwise, like every front face
  vec4 a = u_invViewProj * vec4(p, -1.0, 1.0);
  vec4 b = u_invViewProj * vec4(p, 1.0, 1.0);
  v_dir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn after the opaque pass, only where nothing covers it
}
)";

const char* const FLAT_SKY_FRAGMENT = R"(
uniform sampler2D u_mainTex;
uniform vec4 u_color;
in vec3 v_dir;
out vec4 fragColor;
void main() {
  vec3 d = normalize(v_dir);
  float u = atan(d.x, d.z) * 0.15915494 + 0.5;      // longitude: +z (forward) in the middle of the image
  float v = acos(clamp(d.y, -1.0, 1.0)) * 0.31830989;  // the zenith is the top row
  fragColor = vec4(textureLod(u_mainTex, vec2(u, v), 0.0).rgb * u_color.rgb, 1.0);  // level 0: no seam where u wraps
}
)";

namespace {

unsigned compile(GLenum type, const std::string& source, const char* what) {
  const unsigned s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::error("renderer: the ", what, " shader does not compile: ", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned link(const std::string& header, const char* vs, const char* fs, const char* what) {
  const unsigned v = compile(GL_VERTEX_SHADER, header + vs, what);
  const unsigned f = compile(GL_FRAGMENT_SHADER, header + fs, what);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  const unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::error("renderer: the ", what, " shader does not link: ", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace rv::GlShaders
