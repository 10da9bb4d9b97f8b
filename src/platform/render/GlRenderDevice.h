#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlAssetCache.h"
#include "platform/render/RenderDevice.h"

namespace rv {

/// The OpenGL backend: GL 3.3 core or GLES 3.0 through libepoxy, shaders written in the subset both accept.
///
/// Create it with the window's context current and destroy it before the context goes. GPU copies of meshes,
/// textures and target images are made on first use and kept while their asset lives; a mesh whose `revision()`
/// moved is uploaded again. A GL error is reported with the call that raised it: by the driver's debug output
/// where it has one (GL 4.3, GLES 3.2 or KHR_debug), else by a glGetError check after every call in checking builds
/// and after each pass in optimised builds.
class GlRenderDevice : public RenderDevice {
 public:
  /// `gles`: the context is GLES 3.0 (shaders get its version line and precision).
  explicit GlRenderDevice(bool gles = false);
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  /// False when the shaders did not build (reported); such a device draws nothing.
  bool ok() const { return ok_; }

  void beginFrame(int width, int height) override;
  void beginView(const ViewState& view) override;
  void prepareMesh(const std::shared_ptr<Mesh>& mesh) override;
  void prepareMaterial(const Material& material) override;
  void drawSky(const Material& sky) override;
  void drawMesh(const DrawItem& item) override;
  void drawQuads(const Material* material, ShaderKind shader, const QuadVertex* corners, int quadCount) override;
  void endView() override;
  void endFrame() override;
  std::string driverName() const override;
  void stretchToWindow(const std::shared_ptr<RenderTexture>& source, int width, int height) override;
  bool readPixels(const RenderTexture* source, std::shared_ptr<Texture>& out) override;
  bool drawsPixels() const override { return ok_; }

  /// GL errors seen so far (each is also logged with the call or pass that raised it).
  int errorCount() const { return errorCount_; }

 private:
  enum Uniform : int {
    U_MODEL, U_VIEW_PROJ, U_NORMAL_MATRIX, U_UV_TRANSFORM, U_COLOR, U_MAIN_TEX, U_AMBIENT, U_SKY_LIGHT, U_SUN_DIR,
    U_SUN_COLOR, U_FOG_COLOR, U_FOG_PARAMS, U_CAMERA_POS, U_TIME, U_INV_VIEW_PROJ, U_CUTOFF, U_COUNT
  };
  // The alpha-tested variants follow the six programs of the shader kinds.
  static constexpr std::size_t CUTOUT_STANDARD = 6, CUTOUT_UNLIT = 7;
  // The sky of orthographic views (ShaderKind::Sky's program is the dome of perspective views).
  static constexpr std::size_t SKY_FLAT = 8;
  struct Program {
    unsigned id = 0;
    std::array<int, U_COUNT> loc{};
    std::uint64_t viewSerial = 0;  // the view whose uniforms it holds
    float cutoff = -1.f;           // the u_cutoff it holds
  };
  enum class Blend { Opaque, Alpha, Add };

  bool buildPrograms();
  void buildSkyDome();
  void useProgram(ShaderKind kind, bool cutout = false);
  void applyViewUniforms(Program& p);
  void setBlend(Blend b);
  void bindMaterial(const Material* material, bool fallback, bool quads);
  // The cache's copies, with the device's bookkeeping: the bound vertex array, GL checks, the plain stand-in.
  GlAssetCache::GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
  unsigned textureFor(const std::shared_ptr<Texture>& texture);
  GlAssetCache::GpuTarget* targetFor(const std::shared_ptr<RenderTexture>& target);
  void check(const char* what);
  // The debug-output callback (GLDEBUGPROC): `self` is the device.
  static void debugMessage(unsigned source, unsigned type, unsigned id, unsigned severity, int length,
                           const char* message, const void* self);

  bool gles_;
  bool ok_ = false;
  std::array<Program, 9> programs_{};  // by ShaderKind, then the cut-out variants and the flat sky
  Program* current_ = nullptr;
  const Material* boundMaterial_ = nullptr;
  bool boundFallback_ = false;
  bool boundQuads_ = false;
  GlAssetCache::GpuMesh* boundMesh_ = nullptr;
  Blend blend_ = Blend::Opaque;
  bool blendKnown_ = false;
  ViewState view_;
  std::uint64_t viewSerial_ = 0;
  std::uint64_t frame_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  int errorCount_ = 0;
  bool debugOutput_ = false;  // the driver reports errors through debugMessage
  int debugErrors_ = 0;       // errors it reported that glGetError has not yet returned

  unsigned white_ = 0, spot_ = 0, emptyVao_ = 0;
  unsigned skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  int skyIndexCount_ = 0;
  unsigned quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  int quadCapacity_ = 0;  // quads the index buffer covers
  GlAssetCache assets_;  // after the programs and buffers above, so it is freed before them
  std::vector<std::uint32_t> quadIndices_;
};

}  // namespace rv
