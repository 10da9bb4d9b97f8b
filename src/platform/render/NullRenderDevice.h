#pragma once
#include <vector>

#include "platform/render/RenderDevice.h"

namespace rv {

/// The backend of tests and headless runs: draws nothing, counts what it would draw and keeps the last frame's list
/// of draws so that a test can see what each camera drew.
class NullRenderDevice : public RenderDevice {
 public:
  struct Drawn {
    int view = 0;  ///< 0 for the frame's first camera
    const Mesh* mesh = nullptr;  ///< null for quads and the sky
    const Material* material = nullptr;
    ShaderKind shader = ShaderKind::Standard;
    const RenderTexture* target = nullptr;
    bool fallback = false;
    int quads = 0;
    float cutoff = 0.f;  ///< above 0: alpha-tested
  };

  void beginFrame(int width, int height) override;
  void beginView(const ViewState& view) override;
  void drawSky(const Material& sky) override;
  void drawMesh(const DrawItem& item) override;
  void drawQuads(const Material* material, ShaderKind shader, const QuadVertex* corners, int quadCount) override;
  void endView() override {}
  void endFrame() override {}
  bool readPixels(const RenderTexture*, std::shared_ptr<Texture>&) override { return false; }
  bool drawsPixels() const override { return false; }

  /// The last frame's draws in order (storage kept between frames).
  const std::vector<Drawn>& drawn() const { return drawn_; }
  const std::vector<ViewState>& views() const { return views_; }

 private:
  std::vector<Drawn> drawn_;
  std::vector<ViewState> views_;
};

}  // namespace rv
