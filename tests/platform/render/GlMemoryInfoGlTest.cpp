// The GL driver's memory report and the screen capture, on a real (offscreen) context: the memory answer exists
// exactly when the driver has one of the two extensions (llvmpipe has neither), and the capture reads back the
// frame the attached renderer drew.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/render/GlMemoryInfo.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/resources/Texture.h"
#include "support/OffscreenGl.h"
#include "support/TempDir.h"

namespace rv {
namespace {

class GlMemoryInfoGlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::openOffscreenGl(64, 48, window_, device_); }
  static void TearDownTestSuite() { test::closeOffscreenGl(window_, device_); }
  void SetUp() override {
    if (!window_ || !device_->ok()) GTEST_SKIP() << "no GL context can be made here (SDL offscreen driver over EGL)";
  }
  static Window* window_;
  static GlRenderDevice* device_;
};
Window* GlMemoryInfoGlTest::window_ = nullptr;
GlRenderDevice* GlMemoryInfoGlTest::device_ = nullptr;

TEST_F(GlMemoryInfoGlTest, TheDriverAnswersExactlyWhenItHasAMemoryExtension) {
  const bool reports = epoxy_has_gl_extension("GL_NVX_gpu_memory_info") || epoxy_has_gl_extension("GL_ATI_meminfo");
  const std::optional<int> mb = GlMemoryInfo::queryMB();
  EXPECT_EQ(mb.has_value(), reports);
  if (mb) {
    EXPECT_GT(*mb, 0);
  }
}

TEST_F(GlMemoryInfoGlTest, TheCaptureReadsTheAttachedRenderersFrameAndForgetsItWhenDetached) {
  test::TempDir save("rivora-capture");
  GlobalOptions options;
  options.saveDir = save.path();
  Renderer renderer(*device_);
  {
    Application app(Application::settingsFrom(options));
    EXPECT_EQ(ScreenCapture::capture(), nullptr) << "nothing attached";
    app.attachRenderer(renderer, window_);  // the window's size is the screen's
    EXPECT_EQ(ScreenCapture::source(), &renderer);
    renderer.render(app.engine());
    const std::shared_ptr<Texture> frame = ScreenCapture::capture();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), 64);
    EXPECT_EQ(frame->height(), 48);
    app.detachRenderer();
    EXPECT_EQ(ScreenCapture::source(), nullptr);
    app.attachRenderer(renderer);
  }
  EXPECT_EQ(ScreenCapture::source(), nullptr) << "an application gone leaves no renderer behind";
}

}  // namespace
}  // namespace rv
