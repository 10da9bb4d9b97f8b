/*
 * Renders small scenes through the real GL backend and checks single pixels of the result, along
 * with upload counts, logged messages and the device's error count. One window and device serve
 * the suite, while each test gets its own engine and renderer, and SetUp notes the error count to
 * compare with. The usual path is to build a scene with the rendertest helpers, call frame() to
 * render and read back, and compare at() with an expected colour through near(). Tests that need
 * an engine per case, or that provoke a GL error, call the renderer directly.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "RenderTestScene.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/Texture.h"
#include "platform/render/RenderScale.h"
#include "support/OffscreenGl.h"

namespace rv {
namespace {

using namespace rendertest;

// The sample points below depend on this 4:3 size. With a half-angle of 30° a plane 3 m ahead
// shows 1.73 m above the centre and 2.31 m beside it, spread over 60 and 80 pixels.
constexpr int W = 160, H = 120;

struct Rgb {
  int r, g, b;
};

// A pixel is packed with red in the top byte and alpha in the lowest, so 0xFF8000FF gives (255,
// 128, 0). Alpha is dropped; tests that need it mask the pixel with 0xFF. Row 0 is the top of the
// picture.
Rgb at(const Texture& t, int x, int y) {
  const std::uint32_t p = t.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 3) {
  // The tolerance holds for each channel on its own: with 3, (252, 3, 0) still matches pure red.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

// Rounds to the nearest step, so 0.85 becomes 216.75 and then 217. Nothing is clamped: c has to
// lie between 0 and 1.
int byte(float c) { return static_cast<int>(std::lround(c * 255.f)); }

// One offscreen window and GL backend for the whole suite: contexts are slow to make.
class RendererGlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rv::test::openOffscreenGl(W, H, window_, device_); }
  static void TearDownTestSuite() { rv::test::closeOffscreenGl(window_, device_); }
  void SetUp() override {
    // The window is tested first because the device is dereferenced right after it. A skip returns
    // before the renderer exists, and gtest then leaves the test body out.
    if (!window_ || !device_->ok()) GTEST_SKIP() << "no GL context can be made here (SDL offscreen driver over EGL)";
    window_->bindScreen(engine.screen());
    // A new renderer for each test keeps the upload counts independent of the tests that ran
    // before.
    renderer = std::make_unique<Renderer>(*device_);
    errorsBefore = device_->errorCount();
  }

  // Renders one frame of the fixture's engine and reads back `source`, or the window when it is
  // null. The checks are EXPECTs because gtest's ASSERT needs a function returning void, so a
  // failed read reaches the caller as null. A GL error raised since SetUp fails the test here.
  std::shared_ptr<Texture> frame(const RenderTexture* source = nullptr) {
    renderer->render(engine);
    auto t = renderer->readPixels(source);
    EXPECT_TRUE(t);
    EXPECT_EQ(device_->errorCount(), errorsBefore);
    return t;
  }

  static Window* window_;
  static GlRenderDevice* device_;
  Engine engine;
  std::unique_ptr<Renderer> renderer;
  int errorsBefore = 0;  // the device is shared by the suite
};

Window* RendererGlTest::window_ = nullptr;
GlRenderDevice* RendererGlTest::device_ = nullptr;

TEST_F(RendererGlTest, ARedBoxInFrontOfTheCameraOverTheBackground) {
  camera(engine);  // blue background
  meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 3});
  auto img = frame();
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width(), W);
  ASSERT_EQ(img->height(), H);
  EXPECT_TRUE(near(at(*img, W / 2, H / 2), {255, 0, 0}));
  EXPECT_TRUE(near(at(*img, 2, 2), {0, 0, 255}));
  EXPECT_TRUE(near(at(*img, W - 3, H - 3), {0, 0, 255}));
}

TEST_F(RendererGlTest, TheSkyPanoramaFillsTheBackgroundBehindTheBox) {
  // Upper half of the panorama blue, lower half green.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) px.insert(px.end(), {0, std::uint8_t(y < 4 ? 0 : 255), std::uint8_t(y < 4 ? 255 : 0), 255});
  auto sky = material("Sky", Color::white());
  sky->setMainTexture(std::make_shared<Texture>(4, 8, px));
  engine.activeScene().system<RenderSettings>().skyMaterial = sky;
  Camera& cam = camera(engine);
  cam.clearFlags = CameraClearFlags::Skybox;
  // Black replaces the helper's blue, so a blue pixel can't be the plain clear colour.
  cam.backgroundColor = Color::black();
  meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 3});
  auto level = frame();
  EXPECT_TRUE(near(at(*level, W / 2, H / 2), {255, 0, 0})) << "the box is drawn over the sky";

  // This direction is 63° above the horizon, so v = (90 − 63) / 180 = 0.15, which is row 1 of 8
  // and well away from the colour change at row 4. Looking down mirrors it to row 6.
  cam.transform().setRotation(Quaternion::lookRotation({0, 2, 1}));  // up into the sky
  auto up = frame();
  EXPECT_TRUE(near(at(*up, W / 2, H / 2), {0, 0, 255}));
  cam.transform().setRotation(Quaternion::lookRotation({0, -2, 1}));  // down at the ground half
  auto down = frame();
  EXPECT_TRUE(near(at(*down, W / 2, H / 2), {0, 255, 0}));
}

// The expected colours can be worked out by hand. Facing the sun gives 0.2 + 0.5 = 0.7. Sky light
// of 0.4 adds half of itself to the ambient 0.2, giving 0.4. Fog from 2 to 4 m is half way at 3 m,
// so 0.7 grey and green mix to (0.35, 0.85, 0.35). White at alpha 0.5 over blue gives (0.5, 0.5,
// 1), and additive 0.5 red leaves the blue at full.
TEST_F(RendererGlTest, ShadersColourAQuadOverTheBlueBackground) {
  struct Case {
    const char* what;
    const char* shader;
    Color color;
    float vertexAlpha;
    bool sunFacesQuad;  // shining onto its face, else onto its back
    bool fog;
    float fogStart, fogEnd;
    Rgb want;
    float skyLight = 0.f;    // grey
    bool sceneLight = true;  // else the settings' default sun shines the same way
  };
  // Ambient 0.2 grey, sun 0.5 grey, fog green; the quad's centre is 3 m from the camera and it faces −z.
  const Case cases[] = {
      {"unlit", "Unlit", Color::red(), 1.f, true, false, 0, 0, {255, 0, 0}},
      {"lit: ambient + sun", "Standard", Color::white(), 1.f, true, false, 0, 0, {byte(0.7f), byte(0.7f), byte(0.7f)}},
      {"lit from behind: ambient only", "Standard", Color::white(), 1.f, false, false, 0, 0,
       {byte(0.2f), byte(0.2f), byte(0.2f)}},
      {"an upright face gets half the sky light", "Standard", Color::white(), 1.f, false, false, 0, 0,
       {byte(0.4f), byte(0.4f), byte(0.4f)}, 0.4f},
      {"no Light: the default sun", "Standard", Color::white(), 1.f, true, false, 0, 0,
       {byte(0.7f), byte(0.7f), byte(0.7f)}, 0.f, false},
      {"past the fog's end", "Standard", Color::white(), 1.f, true, true, 0.f, 2.f, {0, 255, 0}},
      {"halfway into the fog", "Standard", Color::white(), 1.f, true, true, 2.f, 4.f,
       {byte(0.35f), byte(0.85f), byte(0.35f)}},
      {"alpha-blended by colour", "Transparent", {1, 1, 1, 0.5f}, 1.f, true, false, 0, 0, {128, 128, 255}},
      {"alpha-blended by vertex colour", "Transparent", Color::white(), 0.5f, true, false, 0, 0, {128, 128, 255}},
      {"additive", "Additive", {0.5f, 0.f, 0.f, 1.f}, 1.f, true, false, 0, 0, {128, 0, 255}},
  };
  for (const Case& c : cases) {
    // A fresh engine per case, so no settings or objects carry over. SetUp bound only the
    // fixture's engine to the window, hence the bindScreen() that follows.
    Engine e;
    window_->bindScreen(e.screen());
    RenderSettings& s = e.activeScene().system<RenderSettings>();
    s.ambientColor = {0.2f, 0.2f, 0.2f, 1.f};
    s.skyLight = {c.skyLight, c.skyLight, c.skyLight, 1.f};
    s.fog = c.fog;
    s.fogColor = Color::green();
    s.fogStart = c.fogStart;
    s.fogEnd = c.fogEnd;
    // This is the way the light travels: forward (+z) strikes the quad's −z face, back strikes the
    // side turned away.
    const Vector3 sunWay = c.sunFacesQuad ? Vector3::forward() : Vector3::back();
    s.defaultSunDirection = sunWay;
    s.defaultSunColor = {0.5f, 0.5f, 0.5f, 1.f};
    // The default sun is turned red and aimed at the quad, so that it gives itself away if it is
    // used beside a scene Light: the "lit from behind" case would then read full red instead of
    // 51.
    if (c.sceneLight) {
      s.defaultSunColor = {1.f, 0.f, 0.f, 1.f};  // must not show
      s.defaultSunDirection = Vector3::forward();
    }
    GameObject& sun = e.createObject("Sun");
    sun.transform().setRotation(Quaternion::lookRotation(sunWay));
    // A Light on an inactive object doesn't count, which is how the "no Light" row gets to the
    // default sun.
    sun.setActive(c.sceneLight);
    Light* light = sun.addComponent<Light>();
    light->color = {0.5f, 0.5f, 0.5f, 1.f};
    camera(e);
    auto quad = quadMesh();
    // One colour per position. White leaves the material's colour as it is, so only the alpha
    // makes a difference.
    quad->colors.assign(4, {1.f, 1.f, 1.f, c.vertexAlpha});
    meshObject(e, "quad", quad, material(c.shader, c.color), {0, 0, 3});
    // frame() would draw the fixture's engine, so this case's engine is rendered and read back
    // directly.
    renderer->render(e);
    auto img = renderer->readPixels();
    ASSERT_TRUE(img) << c.what;
    EXPECT_TRUE(near(at(*img, W / 2, H / 2), c.want, 4)) << c.what;
  }
}

TEST_F(RendererGlTest, TexelsBelowTheCutOffAreNotDrawnAndTheWindowStaysOpaque) {
  struct Case {
    const char* what;
    const char* shader;
    std::uint8_t leftAlpha;  // the texture's left half; its right half is opaque
    float cutoff;            // < 0: the material leaves "_Cutoff" unset
    bool leftDrawn;
  };
  // Alpha 100 is 100 / 255 = 0.39, under the default 0.5 but over 0.3, so the same texel is cut in
  // one row and kept in another. A kept texel isn't blended: it shows its full red even at alpha
  // 0.
  const Case cases[] = {
      {"a hole shows the background", "Unlit", 0, -1.f, false},
      {"lit surfaces are cut too", "Standard", 0, -1.f, false},
      {"a faint texel is under the default 0.5", "Unlit", 100, -1.f, false},
      {"a lower _Cutoff keeps it", "Unlit", 100, 0.3f, true},
      {"_Cutoff 0 cuts nothing", "Standard", 0, 0.f, true},
  };
  constexpr std::uint8_t OPAQUE = 255;
  for (const Case& c : cases) {
    Engine e;
    window_->bindScreen(e.screen());
    RenderSettings& s = e.activeScene().system<RenderSettings>();
    s.ambientColor = Color::white();  // lit red stays red
    s.skyLight = Color::black();
    s.defaultSunColor = Color::black();
    camera(e);
    auto m = material(c.shader, Color::white());
    std::vector<std::uint8_t> px;
    // Two equal texels per half: u = 0.25 falls right between texels 0 and 1, so filtering mixes
    // equal alphas and can't shift the value that is compared with the cut-off.
    for (std::uint8_t alpha : {c.leftAlpha, c.leftAlpha, OPAQUE, OPAQUE}) px.insert(px.end(), {255, 0, 0, alpha});
    m->setMainTexture(std::make_shared<Texture>(4, 1, px));
    if (c.cutoff >= 0.f) m->setFloat(Renderer::CUTOFF, c.cutoff);
    meshObject(e, "card", quadMesh(), m, {0, 0, 3});
    renderer->render(e);
    auto img = renderer->readPixels();
    ASSERT_TRUE(img) << c.what;
    // u = 0.25 and 0.75 of the 2 m card at 3 m: 0.5 m either side of the centre, 0.22 of the half-width.
    const int left = W / 2 - static_cast<int>(0.2165f * W / 2), right = W / 2 + static_cast<int>(0.2165f * W / 2);
    // The two samples are columns 63 and 97. Where the texel is cut, the camera's blue shows
    // through.
    EXPECT_TRUE(near(at(*img, left, H / 2), c.leftDrawn ? Rgb{255, 0, 0} : Rgb{0, 0, 255})) << c.what;
    EXPECT_TRUE(near(at(*img, right, H / 2), {255, 0, 0})) << c.what;
    // The lowest byte is alpha. A kept texel of alpha 100 or 0 must not pass its own alpha on to
    // the window.
    EXPECT_EQ(img->pixel(left, H / 2) & 0xFF, 255u) << c.what << ": the window's alpha";
    EXPECT_EQ(img->pixel(right, H / 2) & 0xFF, 255u) << c.what << ": the window's alpha";
  }
  // The loop bypasses frame() and its error check, so the count is compared here once for all the
  // cases.
  EXPECT_EQ(device_->errorCount(), errorsBefore);
}

TEST_F(RendererGlTest, AGlErrorIsReportedWithTheCallThatRaisedIt) {
  camera(engine);
  LogCapture log;
  glEnable(0x1234);  // not a capability
  // Called directly because frame() expects no new GL error. The next test takes its own count in
  // SetUp, so this error doesn't carry over.
  renderer->render(engine);
  EXPECT_EQ(device_->errorCount(), errorsBefore + 1);
  EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
  EXPECT_EQ(log.countContaining("glEnable"), 1) << log.text();
}

TEST_F(RendererGlTest, EachCameraDrawsItsMaskedLayersInItsViewport) {
  Camera& left = camera(engine, "left");
  left.rect = {0.f, 0.f, 0.5f, 1.f};
  Camera& right = camera(engine, "right");
  right.rect = {0.5f, 0.f, 0.5f, 1.f};
  // All layers but 9, the one the box is put on below.
  right.cullingMask = ~(1u << 9);
  right.backgroundColor = Color::green();
  // Drawn after the left camera, so a clear that went beyond its own viewport would wipe out the
  // left one's blue, and the sample at column 2 would turn green.
  right.depth = 1.f;
  meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 3}, 9);
  auto img = frame();
  EXPECT_TRUE(near(at(*img, W / 4, H / 2), {255, 0, 0})) << "the left camera draws layer 9";
  EXPECT_TRUE(near(at(*img, 3 * W / 4, H / 2), {0, 255, 0})) << "the right camera leaves it out";
  EXPECT_TRUE(near(at(*img, 2, H / 2), {0, 0, 255})) << "the right camera clears only its own half";
}

TEST_F(RendererGlTest, ATargetImageReceivesItsCameraAndShowsUprightOnAMaterial) {
  auto target = std::make_shared<RenderTexture>(64, 64);
  Camera& map = camera(engine, "map");
  // Drawn before the main camera, so the image is ready when the quad samples it in the same
  // frame.
  map.depth = -1.f;
  map.targetTexture = target;
  // The two masks don't overlap. The map camera thus doesn't draw the quad that samples its own
  // target, which GL leaves undefined, and the main camera can see the box only by way of the
  // image.
  map.cullingMask = 1u << 8;
  meshObject(engine, "high box", cubeMesh(), material("Unlit", Color::red()), {0, 0.8f, 3}, 8);
  Camera& main = camera(engine, "main");
  main.cullingMask = 1u << 0;
  main.backgroundColor = Color::black();
  auto screen = material("Unlit", Color::white());
  screen->setMainRenderTexture(target);
  meshObject(engine, "screen", quadMesh(), screen, {0, 0, 1.5f}, 0);

  auto img = frame(target.get());
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width(), 64);
  // The box's front face spans 0.3 to 1.3 m above the axis at 2.5 m, where the half-height is 1.44
  // m: rows 3 to 25 of 64.
  EXPECT_TRUE(near(at(*img, 32, 17), {255, 0, 0})) << "the box is in the image's upper half";
  EXPECT_TRUE(near(at(*img, 32, 50), {0, 0, 255}));

  // Reads the window as the same render() call left it; no second frame is drawn.
  auto shown = renderer->readPixels();
  ASSERT_TRUE(shown);
  // Row 30 meets the quad 0.43 m above its centre, so v = 0.28, image row 18, on the box. Row 96
  // lands on image row 48, below it. An image shown upside down would swap the two colours.
  EXPECT_TRUE(near(at(*shown, W / 2, H / 4), {255, 0, 0}, 8)) << "shown the right way up";
  EXPECT_TRUE(near(at(*shown, W / 2, 4 * H / 5), {0, 0, 255}, 8));
}

TEST_F(RendererGlTest, ARunTimeMeshIsUploadedAgainWhenItsRevisionMoves) {
  camera(engine);
  auto quad = quadMesh();
  quad->colors.assign(4, Color::red());
  meshObject(engine, "mark", quad, material("Unlit", Color::white()), {0, 0, 3});
  auto first = frame();
  EXPECT_TRUE(near(at(*first, W / 2, H / 2), {255, 0, 0}));
  // The counts are those of the latest frame, not a running total, so the next frame can expect 0.
  EXPECT_EQ(renderer->stats().meshUploads, 1);
  frame();
  EXPECT_EQ(renderer->stats().meshUploads, 0) << "an unchanged mesh stays on the GPU";

  quad->colors.assign(4, Color::green());
  // The colours were written straight into the mesh's vector; this call after the edit moves the
  // revision that calls for a new upload.
  quad->markChanged();
  auto changed = frame();
  EXPECT_EQ(renderer->stats().meshUploads, 1);
  EXPECT_TRUE(near(at(*changed, W / 2, H / 2), {0, 255, 0}));

  // Grown: the new triangles show too.
  quad->positions.insert(quad->positions.end(), {{-2.1f, -1, 0}, {-2.1f, 1, 0}, {-1.5f, 1, 0}, {-1.5f, -1, 0}});
  // Eight positions now need eight colours.
  quad->colors.assign(8, Color::green());
  // The order of quadMesh() shifted by 4, which keeps the new square clockwise; wound the other
  // way it would be culled.
  for (std::uint32_t i : {4u, 5u, 6u, 4u, 6u, 7u}) quad->indices.push_back(i);
  // The bounds now have to reach x = −2.1 instead of −1.
  quad->recalculateBounds();
  quad->markChanged();
  auto grown = frame();
  // x = −1.8 m at 3 m: 0.78 of the half-width (3 m × tan 30° × 4/3) left of the centre.
  EXPECT_TRUE(near(at(*grown, W / 2 - static_cast<int>(0.78f * W / 2), H / 2), {0, 255, 0}));
}

TEST_F(RendererGlTest, SceneryOutOfViewIsUploadedInTheFirstFrameNotWhenItComesIntoView) {
  Camera& cam = camera(engine);
  auto mat = material("Unlit", Color::white());
  mat->setMainTexture(std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255}));
  meshObject(engine, "behind", cubeMesh(), mat, {0, 0, -3});
  auto first = frame();
  EXPECT_TRUE(near(at(*first, W / 2, H / 2), {0, 0, 255})) << "the box is behind the camera";
  // Both counts are 1 although the box covers no pixel: the upload doesn't wait until an object is
  // visible.
  EXPECT_EQ(renderer->stats().meshUploads, 1);
  EXPECT_EQ(renderer->stats().textureUploads, 1);

  cam.transform().setRotation(Quaternion::lookRotation({0, 0, -1}));
  auto turned = frame();
  EXPECT_TRUE(near(at(*turned, W / 2, H / 2), {0, 255, 0})) << "the box, textured green";
  EXPECT_EQ(renderer->stats().meshUploads, 0) << "already on the GPU";
  EXPECT_EQ(renderer->stats().textureUploads, 0);
}

TEST_F(RendererGlTest, OnlyFacesWoundClockwiseTowardsTheCameraAreDrawn) {
  camera(engine);
  // At 4 m the half-width is 3.08 m, so each quad covers 13 to 65 pixels to its side of the
  // centre, and the samples lie 32 pixels out.
  meshObject(engine, "front", quadMesh(false), material("Unlit", Color::red()), {-1.5f, 0, 4});
  meshObject(engine, "back", quadMesh(true), material("Unlit", Color::red()), {1.5f, 0, 4});
  auto img = frame();
  EXPECT_TRUE(near(at(*img, W / 2 - W / 5, H / 2), {255, 0, 0}));
  EXPECT_TRUE(near(at(*img, W / 2 + W / 5, H / 2), {0, 0, 255}));
}

TEST_F(RendererGlTest, AMissingMeshOrTextureShowsMagenta) {
  camera(engine);
  GameObject& noMesh = engine.createObject("noMesh");
  noMesh.transform().setPosition({0, 0, 3});
  // The filter's mesh is left unset. The material is white, so magenta can't come from it.
  noMesh.addComponent<MeshFilter>();
  noMesh.addComponent<MeshRenderer>()->materials = {material("Standard", Color::white())};
  LogCapture log;
  auto img = frame();
  EXPECT_TRUE(near(at(*img, W / 2, H / 2), {255, 0, 255}));
  EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// A smaller picture stretched over the window: at half scale the box covers the same part of the window (its
// edge within a couple of the big pixels), the background still fills it to the corners, and the window stays
// opaque. Back at 1 the box's edge is sharp again.
TEST_F(RendererGlTest, ARenderScaleDrawsASmallerPictureStretchedOverTheWindow) {
  camera(engine);  // blue background
  meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 3});
  const auto full = frame();
  ASSERT_TRUE(full);
  // The render scale is shared state that outlives this test. The destructor puts the default back
  // even when an ASSERT returns early.
  struct Restore {
    ~Restore() { RenderScale::current() = RenderScale{}; }
  } restore;
  RenderScale::current().scale = 0.5f;
  const auto half = frame();
  ASSERT_TRUE(half);
  ASSERT_EQ(half->width(), W);
  EXPECT_TRUE(near(at(*half, W / 2, H / 2), {255, 0, 0}));
  EXPECT_TRUE(near(at(*half, 1, 1), {0, 0, 255}));
  EXPECT_TRUE(near(at(*half, W - 2, H - 2), {0, 0, 255}));
  EXPECT_EQ(half->pixel(1, 1) & 0xFF, 0xFFu) << "the window stays opaque";
  // Along the middle row, where the box ends: the same place, give or take the stretch's blur.
  auto edge = [](const Texture& t) {
    // The first column right of the centre where red falls below half. The box's front face is 0.5
    // m wide on this side at 2.5 m, which puts the edge near column 101.
    for (int x = W / 2; x < W; ++x)
      if (at(t, x, H / 2).r < 128) return x;
    return W;
  };
  // One pixel of the half-scale picture is two window pixels wide, so the blurred edge may shift
  // by about that much.
  EXPECT_NEAR(edge(*half), edge(*full), 3);
  // The stretch blends neighbours: some pixel of the row is neither red nor blue at half scale, none at full.
  auto mixed = [](const Texture& t) {
    int n = 0;
    for (int x = 0; x < W; ++x) {
      const Rgb p = at(t, x, H / 2);
      // Both channels must lie in between. Pure red and pure blue have them at 0 or 255, while an
      // even blend has both near 128.
      if (p.r > 20 && p.r < 235 && p.b > 20 && p.b < 235) ++n;
    }
    return n;
  };
  EXPECT_EQ(mixed(*full), 0);
  EXPECT_GT(mixed(*half), 0);
}

}  // namespace
}  // namespace rv
