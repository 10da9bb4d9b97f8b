// The GL driver's memory report on a real (offscreen) context: the answer exists exactly when the driver has one of
// the two extensions (llvmpipe has neither).
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <optional>

#include "platform/render/GlMemoryInfo.h"
#include "platform/render/GlRenderDevice.h"
#include "support/OffscreenGl.h"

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

}  // namespace
}  // namespace rv
