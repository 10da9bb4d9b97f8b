/*
 * Draws frames with OpenGL or OpenGL ES: `beginFrame`, then `beginView`, draws and `endView` for
 * each camera, then `endFrame`. A draw picks its program, blend state, material and mesh in that
 * order, since material uniforms go to the program in use. The device remembers what it last set
 * and skips repeated GL calls, so code that changes such state by another route must reset the
 * matching record. When the programs fail to build, `ok_` stays false: draws still count in the
 * statistics but touch no GL. Errors from the debug callback and from glGetError share one count
 * and one report limit.
 */
#include "platform/render/GlRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/GlAssetCache.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkyDome.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture.h"

// Checking builds look at glGetError after every call and name the call; optimised builds check after each pass.
#ifndef NDEBUG
#define RV_GL(call)     \
  do {                  \
    call;               \
    check(#call);       \
  } while (0)
#else
// `check` is a member function, so the macro fits only inside the device's methods.
#define RV_GL(call) call
#endif

namespace rv {
namespace {

constexpr int MAX_ERROR_REPORTS = 20;  // a broken driver should not drown the log
// At 60 frames a second this is once every 5 seconds.
constexpr std::uint64_t SWEEP_FRAMES = 300;  // how often GPU copies of dead assets are freed
const Color FALLBACK{1.f, 0.f, 1.f, 1.f};

// Found by position: entry n fills `loc[n]`, which the draws read through the `U_` constants. The
// order here must match those constants; the assertion below catches a wrong count but not two
// swapped names.
const char* UNIFORM_NAMES[] = {"u_model",     "u_viewProj",  "u_normalMatrix", "u_uvTransform", "u_color",
                               "u_mainTex",   "u_ambient",   "u_skyLight",     "u_sunDir",      "u_sunColor",
                               "u_fogColor",  "u_fogParams", "u_cameraPos",    "u_time",        "u_invViewProj",
                               "u_cutoff"};
static_assert(std::size(UNIFORM_NAMES) == 16);

// The inverse transpose of the model's 3×3 part, so normals stay normal under non-uniform scale.
void normalMatrix(const Matrix4x4& m, float out[9]) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  // Cofactors of the first row, used for the determinant and again as the first output column.
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A model flattened to nothing has no inverse; its normal matrix becomes all zeros instead of
  // infinities. For a scale of (2, 1, 1) the determinant is 2, so out[0] = 1 × 0.5 = 0.5 and
  // out[4] = 2 × 0.5 = 1: normals shrink along the stretched axis.
  const float s = std::fabs(det) > 1e-12f ? 1.f / det : 0.f;
  // Column-major cofactor matrix ÷ det is the inverse transpose.
  out[0] = A * s;
  out[1] = B * s;
  out[2] = C * s;
  out[3] = -(b * i - c * h) * s;
  out[4] = (a * i - c * g) * s;
  out[5] = -(a * h - b * g) * s;
  out[6] = (b * f - c * e) * s;
  out[7] = -(a * f - c * d) * s;
  out[8] = (a * e - b * d) * s;
}

}  // namespace

// Needs a current GL context. A failed program build ends the setup at once, and the other methods
// test `ok_` before using what would have been made here.
GlRenderDevice::GlRenderDevice(bool gles) : gles_(gles) {
  ok_ = buildPrograms();
  if (!ok_) return;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // One white texel, bound for surfaces without a texture and for textures without pixels.
  white_ = GlAssetCache::makeTexture(1, 1, white, false);
  // The soft round spot particles and glows use when their material has no texture.
  constexpr int N = 32;
  std::vector<std::uint8_t> spot(N * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Pixel centres run over −1 to 1. Pixel (16, 16) lies 0.044 from the middle, so t is 0.956
      // and its alpha 0.914, or 233. The border pixels all round to 0, so the repeating wrap
      // brings no visible edge in from the other side.
      const float dx = (x + 0.5f) / N * 2.f - 1.f, dy = (y + 0.5f) / N * 2.f - 1.f;
      const float t = MathUtil::clamp01(1.f - std::sqrt(dx * dx + dy * dy));
      std::uint8_t* p = &spot[static_cast<std::size_t>(y * N + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = GlAssetCache::channelByte(t * t);
    }
  spot_ = GlAssetCache::makeTexture(N, N, spot.data(), true);
  // The core profile refuses to draw without a vertex array, even when the vertex shader reads no
  // attributes, as with the flat sky's triangle.
  glGenVertexArrays(1, &emptyVao_);
  buildSkyDome();
  // Quads use the attribute numbers of the mesh vertices (0 position, 2 uv, 3 colour), so the same
  // programs draw both. They carry no normal, and their colours are floats rather than bytes.
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  // Unbound so that a later index buffer binding cannot change the quads' vertex array.
  glBindVertexArray(0);
  check("setting up the renderer");
  // Where the driver offers debug output, it names the call that raised an error (and its bad argument) at the
  // moment it happens; glGetError after each pass stays as the backstop for drivers without it.
  const int version = epoxy_gl_version();
  // epoxy gives the version as major × 10 + minor. Debug output is core from 4.3 on the desktop
  // and from 3.2 in ES.
  if (epoxy_has_gl_extension("GL_KHR_debug") || version >= (gles_ ? 32 : 43)) {
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the driver call back inside the failing GL call, so `debugErrors_` is already raised
    // when `check` next asks glGetError.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    // Switches every message off, then only errors back on.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    // The driver keeps this pointer, so the device must stay at its address until the destructor
    // takes the callback away.
    glDebugMessageCallback(&GlRenderDevice::debugMessage, this);
    // An error here means debug output could not be set up; the callback is then removed and
    // glGetError does the reporting alone.
    debugOutput_ = glGetError() == GL_NO_ERROR;
    if (!debugOutput_) glDebugMessageCallback(nullptr, nullptr);
  }
}

void GlRenderDevice::debugMessage(unsigned, unsigned type, unsigned, unsigned, int, const char* message,
                                  const void* self) {
  if (type != GL_DEBUG_TYPE_ERROR) return;
  auto& d = *static_cast<GlRenderDevice*>(const_cast<void*>(self));
  // Tells `check` that one error has been reported already, so it is not logged a second time from
  // glGetError.
  ++d.debugErrors_;
  if (++d.errorCount_ <= MAX_ERROR_REPORTS)
    Log::error("renderer: GL error: ", message,
               d.errorCount_ == MAX_ERROR_REPORTS ? " (further GL errors are not reported)" : "");
}

GlRenderDevice::~GlRenderDevice() {
  if (!ok_) return;
  // Comes first, so the driver no longer holds a pointer to this object while the rest is torn
  // down.
  if (debugOutput_) glDebugMessageCallback(nullptr, nullptr);
  for (Program& p : programs_) glDeleteProgram(p.id);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &spot_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyIbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &quadIbo_);
}

// Uploads the dome once and records its layout in its own vertex array, with position at 0 and uv
// at 2 as in the other vertex formats. The index count is kept for the draw and for the triangle
// statistics.
void GlRenderDevice::buildSkyDome() {
  const SkyDome dome = SkyDome::build();
  skyIndexCount_ = static_cast<int>(dome.indices.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.vertices.size() * sizeof(SkyDome::Vertex)),
               dome.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyDome::Vertex),
                        reinterpret_cast<const void*>(offsetof(SkyDome::Vertex, x)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SkyDome::Vertex),
                        reinterpret_cast<const void*>(offsetof(SkyDome::Vertex, u)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.indices.size() * sizeof(std::uint32_t)),
               dome.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlRenderDevice::check(const char* what) {
  // More than one error flag can be set at a time, so flags are read until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (debugErrors_ > 0) {  // already reported, with its call, by the debug output
      --debugErrors_;
      continue;
    }
    if (++errorCount_ <= MAX_ERROR_REPORTS)
      Log::error("renderer: GL error 0x", std::hex, e, std::dec, " after ", what,
                 errorCount_ == MAX_ERROR_REPORTS ? " (further GL errors are not reported)" : "");
  }
  // GL keeps one flag per kind of error: reported errors that glGetError folded together are forgotten here.
  debugErrors_ = 0;
}

// Links one program per shader kind, two cut-out variants and the flat sky, then looks up the
// uniforms of them all. The first failure returns false, which leaves the device switched off.
bool GlRenderDevice::buildPrograms() {
  // GLSL wants the version line ahead of everything else, so the defines are appended to it. ES
  // fragment shaders have no default float precision, hence the extra line.
  const std::string version = gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  struct Variant {
    ShaderKind kind;
    const char* defines;
    const char* name;
  };
  const Variant variants[] = {
      {ShaderKind::Standard, "#define LIT\n#define FOG\n#define OPAQUE\n", "Standard"},
      {ShaderKind::Water, "#define LIT\n#define FOG\n#define WATER\n", "Water"},
      {ShaderKind::Unlit, "#define FOG\n#define OPAQUE\n", "Unlit"},
      {ShaderKind::Transparent, "#define FOG\n", "Transparent"},
      {ShaderKind::Additive, "#define FOG\n#define ADDITIVE\n", "Additive"},
  };
  for (const Variant& v : variants) {
    Program& p = programs_[static_cast<std::size_t>(v.kind)];
    p.id = GlShaders::link(version + v.defines, GlShaders::MESH_VERTEX, GlShaders::MESH_FRAGMENT, v.name);
    if (!p.id) return false;
  }
  programs_[CUTOUT_STANDARD].id =
      GlShaders::link(version + "#define LIT\n#define FOG\n#define OPAQUE\n#define CUTOUT\n", GlShaders::MESH_VERTEX, GlShaders::MESH_FRAGMENT,
           "Standard cut-out");
  programs_[CUTOUT_UNLIT].id = GlShaders::link(version + "#define FOG\n#define OPAQUE\n#define CUTOUT\n",
                                    GlShaders::MESH_VERTEX, GlShaders::MESH_FRAGMENT, "Unlit cut-out");
  if (!programs_[CUTOUT_STANDARD].id || !programs_[CUTOUT_UNLIT].id) return false;
  Program& sky = programs_[static_cast<std::size_t>(ShaderKind::Sky)];
  sky.id = GlShaders::link(version, SkyDome::VERTEX_SHADER, SkyDome::FRAGMENT_SHADER, "Sky");
  if (!sky.id) return false;
  programs_[SKY_FLAT].id = GlShaders::link(version, GlShaders::FLAT_SKY_VERTEX, GlShaders::FLAT_SKY_FRAGMENT, "Sky (orthographic)");
  if (!programs_[SKY_FLAT].id) return false;
  for (Program& p : programs_) {
    // A uniform a program lacks gets location −1. GL ignores writes to −1, so most setters need no
    // test; the code tests only where computing the value costs something.
    for (int u = 0; u < U_COUNT; ++u) p.loc[static_cast<std::size_t>(u)] = glGetUniformLocation(p.id, UNIFORM_NAMES[u]);
    // glUniform writes to the program in use, so each is made current once to point its sampler at
    // texture unit 0, the unit `beginView` selects.
    glUseProgram(p.id);
    glUniform1i(p.loc[U_MAIN_TEX], 0);
  }
  glUseProgram(0);
  return true;
}

void GlRenderDevice::beginFrame(int width, int height) {
  // The statistics cover one frame and start from zero here. The size is kept for `readPixels`,
  // which needs it when reading the window.
  stats_ = {};
  frameWidth_ = width;
  frameHeight_ = height;
  ++frame_;
}

void GlRenderDevice::beginView(const ViewState& view) {
  ++stats_.views;
  view_ = view;
  // A new serial makes each program take the view's uniforms again on its first use in this view.
  ++viewSerial_;
  // Forgets the remembered program, material, mesh and blend state, so the first draw of the view
  // sets them all afresh.
  current_ = nullptr;
  boundMaterial_ = nullptr;
  boundMesh_ = nullptr;
  blendKnown_ = false;
  if (!ok_) return;
  unsigned fbo = 0;
  if (view.target) {
    GlAssetCache::GpuTarget* t = targetFor(view.target);
    fbo = t ? t->fbo : 0;
    // Until a camera has drawn into a target, `readPixels` refuses to read it.
    if (t) t->drawn = true;
  }
  RV_GL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
  RV_GL(glViewport(view.x, view.y, view.width, view.height));
  // Clears obey the scissor box, not the viewport: a camera clears only its own rectangle.
  RV_GL(glEnable(GL_SCISSOR_TEST));
  RV_GL(glScissor(view.x, view.y, view.width, view.height));
  GLbitfield clear = 0;
  // The window is opaque: its alpha is cleared to 1 and stays 1, as opaque surfaces write 1 and blending keeps it
  // (a compositor would see through it, and a screenshot would have holes). Target images clear to their colour's
  // alpha, so that what their camera did not cover stays see-through where they are shown.
  const bool window = fbo == 0 || view.windowStandIn;
  if (view.clearColor) {
    RV_GL(glClearColor(view.clearColorValue.r, view.clearColorValue.g, view.clearColorValue.b,
                       window ? 1.f : view.clearColorValue.a));
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) {
    // The depth clear obeys the write mask, which a blended draw or the sky of the previous view
    // may have left off.
    RV_GL(glDepthMask(GL_TRUE));
    RV_GL(glClear(clear));
  }
  // Left-handed views keep the winding the meshes are made with: clockwise faces the viewer.
  RV_GL(glFrontFace(GL_CW));
  RV_GL(glCullFace(GL_BACK));
  RV_GL(glDepthFunc(GL_LEQUAL));
  RV_GL(glActiveTexture(GL_TEXTURE0));
}

// Makes or refreshes the GPU copy ahead of the draw, so the upload does not fall in the middle of
// a pass.
void GlRenderDevice::prepareMesh(const std::shared_ptr<Mesh>& mesh) {
  if (!ok_ || !mesh) return;
  meshFor(mesh);
  boundMesh_ = nullptr;  // an upload binds the mesh's vertex array; the next view binds its own
}

void GlRenderDevice::prepareMaterial(const Material& material) {
  if (!ok_) return;
  // A render texture takes precedence over a plain texture, as in `bindMaterial`; the two must
  // agree or the wrong image would be prepared.
  if (const auto& rt = material.mainRenderTexture())
    targetFor(rt);
  else if (const auto& t = material.mainTexture())
    textureFor(t);
  boundMaterial_ = nullptr;  // an upload binds its texture
}

void GlRenderDevice::applyViewUniforms(Program& p) {
  // Each program remembers the view it was last set up for, so these uniforms go up once per
  // program and view. The program must be in use when this is called.
  if (p.viewSerial == viewSerial_) return;
  p.viewSerial = viewSerial_;
  const auto& L = p.loc;
  glUniformMatrix4fv(L[U_VIEW_PROJ], 1, GL_FALSE, view_.viewProjection.m);
  glUniform3f(L[U_AMBIENT], view_.ambient.r, view_.ambient.g, view_.ambient.b);
  glUniform3f(L[U_SKY_LIGHT], view_.skyLight.r, view_.skyLight.g, view_.skyLight.b);
  glUniform3f(L[U_SUN_DIR], view_.sunDirection.x, view_.sunDirection.y, view_.sunDirection.z);
  glUniform3f(L[U_SUN_COLOR], view_.sunColor.r, view_.sunColor.g, view_.sunColor.b);
  glUniform3f(L[U_FOG_COLOR], view_.fogColor.r, view_.fogColor.g, view_.fogColor.b);
  if (view_.fog) {
    // Packs linear fog as x − d × y, equal to (end − d) / (end − start). With start 100 and end
    // 500, perMetre is 0.0025 and x is 1.25, which gives 1 at 100 m and 0 at 500 m. The lower
    // limit keeps equal start and end from dividing by zero.
    const float perMetre = 1.f / std::max(view_.fogEnd - view_.fogStart, 1e-4f);
    glUniform3f(L[U_FOG_PARAMS], view_.fogEnd * perMetre, perMetre, 0.f);
  } else {
    // Without fog the same formula gives 1 at every distance.
    glUniform3f(L[U_FOG_PARAMS], 1.f, 0.f, 0.f);
  }
  glUniform3f(L[U_CAMERA_POS], view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
  glUniform1f(L[U_TIME], view_.time);
  // The inverse is worked out only for programs that use it.
  if (L[U_INV_VIEW_PROJ] >= 0) {
    const Matrix4x4 inv = view_.viewProjection.inverse();
    glUniformMatrix4fv(L[U_INV_VIEW_PROJ], 1, GL_FALSE, inv.m);
  }
}

// Only the Standard and Unlit kinds have a cut-out variant; for other kinds the flag changes
// nothing.
void GlRenderDevice::useProgram(ShaderKind kind, bool cutout) {
  std::size_t index = static_cast<std::size_t>(kind);
  if (cutout && kind == ShaderKind::Standard) index = CUTOUT_STANDARD;
  if (cutout && kind == ShaderKind::Unlit) index = CUTOUT_UNLIT;
  Program& p = programs_[index];
  if (current_ != &p) {
    RV_GL(glUseProgram(p.id));
    current_ = &p;
    boundMaterial_ = nullptr;  // material uniforms live per program
  }
  applyViewUniforms(p);
}

void GlRenderDevice::setBlend(Blend b) {
  // `blendKnown_` is false at the start of a view and after the sky, when the GL state may differ
  // from `blend_`.
  if (blendKnown_ && blend_ == b) return;
  blendKnown_ = true;
  blend_ = b;
  if (b == Blend::Opaque) {
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  } else {
    glEnable(GL_BLEND);
    // Blended surfaces are thin (decals, quads, sheets of water): both sides show.
    glDisable(GL_CULL_FACE);
    // Depth writes are off so that one blended surface does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    // Alpha has its own factors so that an opaque window stays opaque: source alpha 0.25 over 1
    // gives 0.25 + 0.75 = 1, where the colour factors would give 0.0625 + 0.75 = 0.8125.
    if (b == Blend::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  // Stays on in every mode, so blended surfaces are still hidden by nearer opaque ones.
  glEnable(GL_DEPTH_TEST);
}

void GlRenderDevice::bindMaterial(const Material* material, bool fallback, bool quads) {
  // A null material is set up every time, because null in `boundMaterial_` also means that the
  // binding is unknown.
  if (material == boundMaterial_ && fallback == boundFallback_ && quads == boundQuads_ && material) return;
  boundMaterial_ = material;
  boundFallback_ = fallback;
  boundQuads_ = quads;
  const auto& L = current_->loc;
  // Untextured particles and glows are soft round spots; untextured surfaces are plain.
  unsigned tex = quads ? spot_ : white_;
  Color color = Color::white();
  float uv[4] = {1.f, 1.f, 0.f, 0.f};
  // The fallback ignores the material altogether: plain magenta with the default texture.
  if (fallback) {
    color = FALLBACK;
  } else if (material) {
    color = material->color();
    const Vector2& s = material->mainTextureScale();
    const Vector2& o = material->mainTextureOffset();
    uv[0] = s.x;
    uv[1] = s.y;
    uv[2] = o.x;
    uv[3] = o.y;
    if (const auto& rt = material->mainRenderTexture()) {
      // May create the target in mid-pass. If that fails, the default texture chosen above stays
      // in place.
      if (GlAssetCache::GpuTarget* t = targetFor(rt)) {
        tex = t->color;
        // A target's rows are stored bottom up: flip v so it shows the right way up like an image file.
        uv[1] = -uv[1];
        // Flipping v × s + o gives 1 − (v × s + o), which is v × −s + (1 − o). With scale 1 and
        // offset 0, v = 0.25 becomes 0.75.
        uv[3] = 1.f - uv[3];
      }
    } else if (const auto& t = material->mainTexture()) {
      tex = textureFor(t);
    }
  }
  // Bound last, because the lookups above leave their own texture bound when they have to make
  // one.
  glBindTexture(GL_TEXTURE_2D, tex);
  glUniform4f(L[U_COLOR], color.r, color.g, color.b, color.a);
  glUniform4fv(L[U_UV_TRANSFORM], 1, uv);
}

// Every way to a mesh's copy goes through here, so `boundMesh_` follows the vertex array that an
// upload leaves bound.
GlAssetCache::GpuMesh* GlRenderDevice::meshFor(const std::shared_ptr<Mesh>& mesh) {
  const GlAssetCache::MeshUse use = assets_.mesh(mesh, stats_);
  if (use.leftBound) boundMesh_ = use.mesh;
  if (use.uploaded) check("uploading a mesh");
  return use.mesh;
}

unsigned GlRenderDevice::textureFor(const std::shared_ptr<Texture>& texture) {
  const unsigned id = assets_.texture(texture, stats_);
  // Name 0 means an image without pixels, which is then drawn plain white.
  return id ? id : white_;
}

GlAssetCache::GpuTarget* GlRenderDevice::targetFor(const std::shared_ptr<RenderTexture>& target) {
  bool created = false;
  GlAssetCache::GpuTarget* t = assets_.target(target, created);
  if (created) check("creating a target image");
  return t;
}

void GlRenderDevice::drawSky(const Material& sky) {
  // Counted before the `ok_` test, as in the other draws, so the statistics do not depend on a
  // working driver.
  ++stats_.drawCalls;
  const bool flat = view_.orthographic;
  stats_.triangles += flat ? 1 : skyIndexCount_ / 3;
  if (!ok_) return;
  if (flat) {
    // The flat sky is not a shader kind of its own, so this repeats the steps of `useProgram` with
    // its slot.
    Program& p = programs_[SKY_FLAT];
    if (current_ != &p) {
      RV_GL(glUseProgram(p.id));
      current_ = &p;
      boundMaterial_ = nullptr;
    }
    applyViewUniforms(p);
  } else {
    useProgram(ShaderKind::Sky);
  }
  setBlend(Blend::Opaque);
  // On the far plane: the depth test (less or equal) keeps it to the pixels nothing covered. Seen from inside, the
  // dome shows its back faces.
  RV_GL(glDepthMask(GL_FALSE));
  RV_GL(glDisable(GL_CULL_FACE));
  blendKnown_ = false;  // depth and culling state changed behind setBlend's back
  bindMaterial(&sky, false, false);
  boundMaterial_ = nullptr;  // the sky's texture binding is not the material binding of the surfaces
  if (flat) {
    RV_GL(glBindVertexArray(emptyVao_));
    // Three vertices with no buffer behind them; the vertex shader has to place them itself.
    RV_GL(glDrawArrays(GL_TRIANGLES, 0, 3));
  } else {
    RV_GL(glBindVertexArray(skyVao_));
    RV_GL(glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr));
  }
  // The sky's vertex array is bound now, so the next mesh has to bind its own.
  boundMesh_ = nullptr;
}

// Sets up program, blending, material and mesh, each skipped when unchanged, then the per-object
// matrices. Items sorted by shader and material therefore cost the fewest GL calls.
void GlRenderDevice::drawMesh(const DrawItem& item) {
  ++stats_.drawCalls;
  stats_.triangles += item.indexCount / 3;
  if (!ok_ || !item.mesh || !*item.mesh || item.indexCount == 0) return;
  const ShaderKind kind = item.fallback ? ShaderKind::Unlit : item.shader;
  // Blended kinds ignore the cutoff.
  const bool cutout = item.cutoff > 0.f && !isBlended(kind);
  useProgram(kind, cutout);
  setBlend(kind == ShaderKind::Additive ? Blend::Add : isBlended(kind) ? Blend::Alpha : Blend::Opaque);
  bindMaterial(item.material, item.fallback, false);
  // A uniform's value stays with its program, so the last cutoff is remembered per program and not
  // per device.
  if (cutout && current_->cutoff != item.cutoff) {
    glUniform1f(current_->loc[U_CUTOFF], item.cutoff);
    current_->cutoff = item.cutoff;
  }
  // Looked up before the comparison below, since an upload binds the vertex array and updates
  // `boundMesh_` itself.
  GlAssetCache::GpuMesh* g = meshFor(*item.mesh);
  if (boundMesh_ != g) {
    RV_GL(glBindVertexArray(g->vao));
    boundMesh_ = g;
  }
  const auto& L = current_->loc;
  glUniformMatrix4fv(L[U_MODEL], 1, GL_FALSE, item.model.m);
  // Spares the matrix inversion for programs that do not use normals.
  if (L[U_NORMAL_MATRIX] >= 0) {
    float nm[9];
    normalMatrix(item.model, nm);
    glUniformMatrix3fv(L[U_NORMAL_MATRIX], 1, GL_FALSE, nm);
  }
  const std::size_t indices = (*item.mesh)->indices.size();
  // Keeps the range inside the mesh's present indices. With 900 indices, a range of 600 from 600
  // is cut to 300, and a start of 1000 becomes 900 with a count of 0.
  const std::uint32_t first = std::min<std::uint32_t>(item.firstIndex, static_cast<std::uint32_t>(indices));
  const std::uint32_t count = std::min<std::uint32_t>(item.indexCount, static_cast<std::uint32_t>(indices) - first);
  // With an index buffer bound, the last argument is a byte offset into it: first index 600 starts
  // at byte 2400.
  RV_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t))));
}

// `corners` must hold four vertices per quad, in order around its edge. Vertices are sent anew for
// each batch, while the index pattern is the same for all batches and goes up again only when it
// has to grow.
void GlRenderDevice::drawQuads(const Material* material, ShaderKind shader, const QuadVertex* corners,
                               int quadCount) {
  ++stats_.drawCalls;
  stats_.triangles += 2 * quadCount;
  if (!ok_ || quadCount <= 0) return;
  const ShaderKind kind = shader == ShaderKind::Additive ? ShaderKind::Additive : ShaderKind::Transparent;
  useProgram(kind);
  setBlend(kind == ShaderKind::Additive ? Blend::Add : Blend::Alpha);
  bindMaterial(material, false, true);
  // Must come before the index upload below, which writes to the element buffer of the bound
  // vertex array.
  RV_GL(glBindVertexArray(quadVao_));
  boundMesh_ = nullptr;
  if (quadCount > quadCapacity_) {
    // Room for a busy race's particles and glows from the first batch on, so that the index buffer is not grown
    // (and storage allocated) as the dust builds up.
    constexpr int MIN_QUADS = 4096;
    // At least doubling keeps regrowth rare: a batch of 5000 at capacity 4096 raises it to 8192.
    quadCapacity_ = std::max({quadCount, quadCapacity_ * 2, MIN_QUADS});
    quadIndices_.resize(static_cast<std::size_t>(quadCapacity_) * 6);
    for (int q = 0; q < quadCapacity_; ++q) {
      // Each quad is two triangles sharing the diagonal from corner 0 to corner 2: quad 2 starts
      // at vertex 8 and gets 8, 9, 10 and 8, 10, 11.
      const auto b = static_cast<std::uint32_t>(q * 4);
      std::uint32_t* o = &quadIndices_[static_cast<std::size_t>(q) * 6];
      o[0] = b;
      o[1] = b + 1;
      o[2] = b + 2;
      o[3] = b;
      o[4] = b + 2;
      o[5] = b + 3;
    }
    RV_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices_.size() * sizeof(std::uint32_t)),
                       quadIndices_.data(), GL_STATIC_DRAW));
  }
  // The vertex array does not hold the array buffer binding, so it is set here for the upload.
  RV_GL(glBindBuffer(GL_ARRAY_BUFFER, quadVbo_));
  // Orphan and refill: the driver need not wait for the previous batch.
  RV_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount) * 4 * sizeof(QuadVertex), corners,
                     GL_STREAM_DRAW));
  const auto& L = current_->loc;
  // The corners are already in world space, so they need no model transform. The matrices are
  // still written, because the program may hold those of the last mesh drawn.
  const Matrix4x4 identity;
  glUniformMatrix4fv(L[U_MODEL], 1, GL_FALSE, identity.m);
  const float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix3fv(L[U_NORMAL_MATRIX], 1, GL_FALSE, nm);
  RV_GL(glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr));
}

void GlRenderDevice::endView() {
  if (!ok_) return;
  glBindVertexArray(0);
  // Also drops the pointer into the asset cache before `endFrame` may sweep its entry away.
  boundMesh_ = nullptr;
  check("a camera pass");
}

void GlRenderDevice::stretchToWindow(const std::shared_ptr<RenderTexture>& source, int width, int height) {
  if (!ok_ || !source) return;
  GlAssetCache::GpuTarget* t = targetFor(source);
  if (!t) return;
  RV_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo));
  RV_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
  // A blit obeys the scissor box, which still holds the last camera's rectangle and would crop the
  // picture.
  RV_GL(glDisable(GL_SCISSOR_TEST));
  // Both images have their bottom row first, so no flip is needed. Only colour is copied.
  RV_GL(glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR));
  RV_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
  check("stretching the scaled picture");
}

std::string GlRenderDevice::driverName() const {
  if (!ok_) return {};
  const auto text = [](GLenum what) {
    // glGetString returns null on an error, which gives an empty part here.
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  return text(GL_RENDERER) + " / " + text(GL_VERSION);
}

void GlRenderDevice::endFrame() {
  if (!ok_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Done after the views have ended, when the device no longer remembers any mesh copy as bound.
  if (frame_ % SWEEP_FRAMES == 0) assets_.sweep();
  check("the end of the frame");
}

// Reads a target image, or the window when `source` is null. `out` is replaced only on success and
// is left alone whenever false is returned.
bool GlRenderDevice::readPixels(const RenderTexture* source, std::shared_ptr<Texture>& out) {
  if (!ok_) return false;
  unsigned fbo = 0;
  int w = frameWidth_, h = frameHeight_;
  if (source) {
    // Uses `find`, so asking for a target that has no GPU copy does not create one.
    const GlAssetCache::GpuTarget* t = assets_.find(source);
    if (!t || !t->drawn) return false;
    fbo = t->fbo;
    w = t->width;
    h = t->height;
  }
  if (w <= 0 || h <= 0) return false;
  // The cast comes first so that the product is worked out in size_t and not in int.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  RV_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo));
  RV_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
  RV_GL(glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data()));
  RV_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, 0));
  // GL hands rows bottom up; images keep the top row first.
  std::vector<std::uint8_t> flipped(rows.size());
  // Row y comes from row h − 1 − y: with three rows, 0 takes 2, 1 stays and 2 takes 0.
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&flipped[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(h - 1 - y) * stride],
                stride);
  out = std::make_shared<Texture>(w, h, std::move(flipped));
  check("reading pixels back");
  return true;
}

}  // namespace rv
