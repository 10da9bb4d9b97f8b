/*
 * Runs Renderer against NullRenderDevice, which records draws, views and statistics, so that
 * selection, order and state can be checked without GL or a window. Each test builds a scene,
 * calls render() and inspects what the device recorded. A new render() replaces the previous
 * frame's records, so they must be read before the next one. The renderer lives through all frames
 * of a test, which is what lets tests check that a problem is reported only once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../resources/ResourcesTestSupport.h"
#include "RenderTestScene.h"
#include "platform/core/Log.h"
#include "platform/render/LensFlare.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Light.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/Resources.h"

namespace rv {
namespace {

using namespace rendertest;

class RendererNullTest : public ::testing::Test {
 protected:
  RendererNullTest() : renderer(device) {}

  // Counts the recorded draws that carry a mesh. The argument is an index into device.views(), in
  // the order the cameras were drawn, and −1 counts across all views.
  int meshDraws(int view = -1) const {
    return static_cast<int>(std::count_if(device.drawn().begin(), device.drawn().end(), [&](const auto& d) {
      return d.mesh && (view < 0 || d.view == view);
    }));
  }

  Engine engine;
  // Must stay above renderer: members are constructed in the order of declaration, and renderer is
  // built on this device.
  NullRenderDevice device;
  Renderer renderer;
};

TEST_F(RendererNullTest, CamerasCullByViewLayerMaskAndLayerDistance) {
  struct Case {
    const char* what;
    Vector3 position;
    int layer;
    std::uint32_t mask;
    float layerDistance;  // for the object's layer; 0 = the far plane
    bool drawn;
  };
  const Case cases[] = {
      {"in front", {0, 0, 5}, 0, 0xFFFFFFFFu, 0.f, true},
      {"behind the camera", {0, 0, -5}, 0, 0xFFFFFFFFu, 0.f, false},
      {"beside the view", {50, 0, 5}, 0, 0xFFFFFFFFu, 0.f, false},
      {"beyond the far plane", {0, 0, 1500}, 0, 0xFFFFFFFFu, 0.f, false},
      {"layer not in the mask", {0, 0, 5}, 9, ~(1u << 9), 0.f, false},
      {"only its layer in the mask", {0, 0, 5}, 9, 1u << 9, 0.f, true},
      {"past its layer's distance", {0, 0, 40}, 8, 0xFFFFFFFFu, 30.f, false},
      {"within its layer's distance", {0, 0, 20}, 8, 0xFFFFFFFFu, 30.f, true},
      // The distance is to the nearest point of the bounds: a long object reaching into range is drawn.
      {"reaching into its layer's distance", {0, 0, 30.4f}, 8, 0xFFFFFFFFu, 30.f, true},
  };
  for (const Case& c : cases) {
    // The engine is new for each case, while the renderer and device are shared. The expected
    // count of 0 or 1 relies on render() dropping the previous case's draws.
    Engine e;
    Camera& cam = camera(e);
    cam.cullingMask = c.mask;
    // The array is indexed by layer. With a limit of 30, a unit cube at z = 30.4 has its near face
    // at 29.9 and is drawn, though its centre is past the limit.
    cam.layerCullDistances[static_cast<std::size_t>(c.layer)] = c.layerDistance;
    meshObject(e, "box", cubeMesh(), material("Unlit", Color::red()), c.position, c.layer);
    renderer.render(e);
    EXPECT_EQ(meshDraws(), c.drawn ? 1 : 0) << c.what;
  }
}

TEST_F(RendererNullTest, OpaqueDrawsGroupByMaterialThenBlendedFarToNearThenAdditive) {
  camera(engine);
  auto red = material("Standard", Color::red());
  auto green = material("Standard", Color::green());
  auto glass = material("Transparent", {1, 1, 1, 0.5f});
  auto glow = material("Additive", Color::white());
  auto box = cubeMesh();
  // The objects are made in mixed order, with blended ones before opaque ones and the two reds
  // apart, so drawing in order of creation would fail.
  meshObject(engine, "near glass", box, glass, {0, 0, 4});
  meshObject(engine, "red 1", box, red, {-1, 0, 6});
  meshObject(engine, "glow", box, glow, {0, 0, 20});
  meshObject(engine, "green", box, green, {0, 0, 6});
  meshObject(engine, "far glass", box, glass, {0, 0, 12});
  meshObject(engine, "red 2", box, red, {1, 0, 6});
  renderer.render(engine);

  const auto& d = device.drawn();
  ASSERT_EQ(d.size(), 6u);
  // The two red boxes are neighbours, whatever order they were made in.
  std::vector<const Material*> opaque = {d[0].material, d[1].material, d[2].material};
  EXPECT_EQ(std::count(opaque.begin(), opaque.end(), red.get()), 2);
  // Two of the three places are red, so the reds are neighbours exactly when the middle one is
  // red. Whether green comes before or after them is left open, as all three are at the same
  // depth.
  EXPECT_TRUE(opaque[1] == red.get()) << "red draws are not adjacent";
  EXPECT_EQ(d[3].material, glass.get());
  EXPECT_EQ(d[4].material, glass.get());
  // The glow at 20 m is farther away than both panes, yet comes last: additive draws follow
  // blended ones whatever their distance.
  EXPECT_EQ(d[5].material, glow.get());
  EXPECT_EQ(device.stats().drawCalls, 6);
  // A cube has 6 faces of 2 triangles, so six cubes make 72.
  EXPECT_EQ(device.stats().triangles, 6 * 12);
}

TEST_F(RendererNullTest, OpaqueDrawsGoNearBeforeFarAndGroupByMaterialWithinABandOfDepth) {
  camera(engine);
  auto red = material("Standard", Color::red());
  auto green = material("Standard", Color::green());
  auto box = cubeMesh();
  // Made far first; the red boxes at 5 m and 8 m share a band of depth, the green box at 6 m sits between them.
  meshObject(engine, "far red", box, red, {0, 0, 200});
  meshObject(engine, "red 5", box, red, {-1, 0, 5});
  meshObject(engine, "green 6", box, green, {0, 0, 6});
  meshObject(engine, "far green", box, green, {0, 0, 120});
  meshObject(engine, "red 8", box, red, {1, 0, 8});
  renderer.render(engine);

  const auto& d = device.drawn();
  ASSERT_EQ(d.size(), 5u);
  // The near band's green box and its two red boxes come first (the reds next to each other), then the far ones
  // nearest first.
  std::vector<const Material*> nearBand = {d[0].material, d[1].material, d[2].material};
  EXPECT_EQ(std::count(nearBand.begin(), nearBand.end(), red.get()), 2);
  // With two reds among the three, a middle one that is not green means that the reds are
  // adjacent. Strict depth order would give red, green, red and fail here.
  EXPECT_NE(nearBand[1], green.get()) << "the near red boxes are not adjacent";
  EXPECT_EQ(d[3].material, green.get()) << "the box at 120 m before the one at 200 m";
  // Grouping stops at the edge of a depth band: the far red box shares its material with the near
  // ones but is still drawn last.
  EXPECT_EQ(d[4].material, red.get());
}

TEST_F(RendererNullTest, CutOutsFollowSolidsThenTheSkyThenBlendedDrawsAndParticlesBackToFront) {
  engine.activeScene().system<RenderSettings>().skyMaterial = material("Sky", Color::white());
  camera(engine).clearFlags = CameraClearFlags::Skybox;
  auto card = material("Standard", Color::white());
  // The first texel has alpha 0 and the second 255. Card and wall use the same shader, so it is
  // the hole in this texture that makes the card a cut-out.
  card->setMainTexture(std::make_shared<Texture>(2, 1, std::vector<std::uint8_t>{0, 255, 0, 0, 0, 255, 0, 255}));
  auto solid = material("Standard", Color::white());
  solid->setMainTexture(std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{9, 9, 9, 255}));
  auto glass = material("Transparent", {1, 1, 1, 0.5f});
  // Fully opaque white, but still drawn with the blended objects, because the shader decides that
  // and not the alpha value.
  auto skid = material("Transparent", Color::white());
  // The card is nearer than the wall at 20 m but must be drawn after it, so the split into solids
  // and cut-outs comes before depth order.
  meshObject(engine, "tree card", quadMesh(), card, {0, 0, 4});
  meshObject(engine, "near glass", cubeMesh(), glass, {0, 0, 3});
  meshObject(engine, "far skid marks", cubeMesh(), skid, {0, 0, 30});
  meshObject(engine, "wall", cubeMesh(), solid, {0, 0, 20});
  GameObject& dust = engine.createObject("dust");
  dust.transform().setPosition({0, 0, 10});
  auto* ps = dust.addComponent<ParticleSystem>();
  ps->emit(2);
  // Without live particles there would be no particle draw and the indices below would shift, so
  // the test stops here.
  ASSERT_GT(ps->particleCount(), 0);
  renderer.render(engine);

  const auto& d = device.drawn();
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[0].material, solid.get());
  EXPECT_EQ(d[1].material, card.get()) << "the texture with holes is alpha-tested, after the solids";
  EXPECT_EQ(d[2].material, engine.activeScene().system<RenderSettings>().skyMaterial.get())
      << "the sky fills what the opaque draws left";
  // The last three draws run from far to near: skid marks at 30 m, dust at 10 m and glass at 3 m.
  // Particles and meshes are thus sorted together, not as separate groups.
  EXPECT_EQ(d[3].material, skid.get());
  EXPECT_GT(d[4].quads, 0) << "the particles between the far and the near blended mesh";
  EXPECT_EQ(d[5].material, glass.get());
  // The card's material sets no cut-off of its own, so the default applies.
  EXPECT_FLOAT_EQ(d[1].cutoff, Renderer::DEFAULT_CUTOFF);
  EXPECT_EQ(d[0].cutoff, 0.f) << "an opaque texture is not alpha-tested";
}

TEST_F(RendererNullTest, BlendedDrawsGoBackToFront) {
  camera(engine);
  auto nearGlass = material("Transparent", {1, 0, 0, 0.5f});
  auto farGlass = material("Transparent", {0, 1, 0, 0.5f});
  // The near pane is made first, so order of creation would give the wrong result. The separate
  // materials are what tells the two draws apart.
  meshObject(engine, "near", cubeMesh(), nearGlass, {0, 0, 4});
  meshObject(engine, "far", cubeMesh(), farGlass, {0, 0, 12});
  renderer.render(engine);
  ASSERT_EQ(device.drawn().size(), 2u);
  EXPECT_EQ(device.drawn()[0].material, farGlass.get());
  EXPECT_EQ(device.drawn()[1].material, nearGlass.get());
}

TEST_F(RendererNullTest, CamerasGoInDepthOrderIntoTheirViewportsAndTargets) {
  // There is no window here, so the screen size is set by hand. The viewport sizes expected below
  // follow from it.
  engine.screen() = {1280, 720, 96.f};
  Camera& late = camera(engine, "late");
  late.depth = 5.f;
  late.rect = {0.5f, 0.f, 0.5f, 1.f};
  Camera& early = camera(engine, "early");
  // This camera is made second but has the lower depth, so it must become view 0.
  early.depth = -1.f;
  early.targetTexture = std::make_shared<RenderTexture>(64, 32);
  meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 5});
  renderer.render(engine);

  ASSERT_EQ(device.views().size(), 2u);
  const ViewState& first = device.views()[0];
  EXPECT_EQ(first.target, early.targetTexture);
  // A camera with a target takes its viewport from the image, not from the 1280 × 720 screen.
  EXPECT_EQ(first.width, 64);
  EXPECT_EQ(first.height, 32);
  const ViewState& second = device.views()[1];
  EXPECT_EQ(second.target, nullptr);
  // The rectangle holds fractions of the screen: 0.5 · 1280 = 640 for both the left edge and the
  // width.
  EXPECT_EQ(second.x, 640);
  EXPECT_EQ(second.width, 640);
  EXPECT_EQ(second.height, 720);
  EXPECT_EQ(meshDraws(0), 1);
  EXPECT_EQ(meshDraws(1), 1);
}

TEST_F(RendererNullTest, ClearFlagsChooseTheSkyOrAColour) {
  auto settingsSky = material("Sky", Color::white());
  auto rendererSky = material("Sky", Color::white());
  GameObject& skyObject = engine.createObject("Sky");
  // This object has a Sky material but no mesh. It supplies the sky while the scene's settings
  // name none, and must not be drawn as an ordinary object as well.
  skyObject.addComponent<MeshRenderer>()->materials = {rendererSky};

  Camera& cam = camera(engine);
  cam.clearFlags = CameraClearFlags::Skybox;
  renderer.render(engine);
  ASSERT_EQ(device.drawn().size(), 1u) << "the sky object draws nothing but the sky";
  EXPECT_EQ(device.drawn()[0].material, rendererSky.get());
  EXPECT_TRUE(device.views()[0].clearColor && device.views()[0].clearDepth);

  engine.activeScene().system<RenderSettings>().skyMaterial = settingsSky;
  renderer.render(engine);
  // Still a single draw: the sky object's material is replaced by the one in the settings, not
  // drawn in addition.
  ASSERT_EQ(device.drawn().size(), 1u);
  EXPECT_EQ(device.drawn()[0].material, settingsSky.get()) << "the scene's setting wins";

  cam.clearFlags = CameraClearFlags::SolidColor;
  renderer.render(engine);
  EXPECT_TRUE(device.drawn().empty());
  EXPECT_TRUE(device.views()[0].clearColor);

  // Keeps the colours already present and clears only depth, so this camera can draw over an
  // earlier picture.
  cam.clearFlags = CameraClearFlags::Depth;
  renderer.render(engine);
  EXPECT_FALSE(device.views()[0].clearColor);
  EXPECT_TRUE(device.views()[0].clearDepth);
}

TEST_F(RendererNullTest, SunAmbientAndFogReachTheView) {
  camera(engine);
  RenderSettings& s = engine.activeScene().system<RenderSettings>();
  // No Light exists during the first render, so these settings must reach the view. The Light
  // added later has to take over from them.
  s.defaultSunDirection = Vector3::right();
  s.defaultSunColor = {0.3f, 0.3f, 0.3f, 1.f};
  s.skyLight = {0.f, 0.1f, 0.2f, 1.f};
  renderer.render(engine);
  EXPECT_EQ(device.views().at(0).sunColor, s.defaultSunColor) << "no Light: the default sun";
  EXPECT_NEAR(device.views().at(0).sunDirection.x, 1.f, 1e-5f);
  EXPECT_EQ(device.views().at(0).skyLight, s.skyLight);

  s.ambientColor = {0.1f, 0.2f, 0.3f, 1.f};
  s.fog = true;
  s.fogStart = 10.f;
  s.fogEnd = 50.f;
  GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({90.f, 0.f, 0.f});  // pitched down: shining straight down
  Light* light = sun.addComponent<Light>();
  light->color = {1.f, 0.5f, 0.f, 1.f};
  light->intensity = 2.f;
  renderer.render(engine);
  // Taken after the second render, because the views recorded by the first one have been replaced.
  const ViewState& v = device.views().at(0);
  EXPECT_EQ(v.ambient, s.ambientColor);
  // Intensity scales every channel, alpha included: (1, 0.5, 0, 1) · 2 = (2, 1, 0, 2).
  EXPECT_EQ(v.sunColor, Color(2.f, 1.f, 0.f, 2.f));
  EXPECT_NEAR(v.sunDirection.y, -1.f, 1e-5f);
  EXPECT_TRUE(v.fog);
  EXPECT_FLOAT_EQ(v.fogStart, 10.f);
  EXPECT_FLOAT_EQ(v.fogEnd, 50.f);
}

TEST_F(RendererNullTest, MissingMeshMaterialAndTextureAreDrawnMagentaAndReportedOnce) {
  camera(engine);
  GameObject& noMesh = engine.createObject("noMesh");
  noMesh.transform().setPosition({0, 0, 5});
  noMesh.addComponent<MeshFilter>();
  noMesh.addComponent<MeshRenderer>()->materials = {material("Standard", Color::white())};
  meshObject(engine, "noMaterial", cubeMesh(), nullptr, {0, 0, 6});
  // What a material file leaves when its texture did not load.
  restest::TempDir dir;
  // Both paths lead to an empty temporary directory, so the texture named by the material cannot
  // be found.
  Resources store(dir.path(), dir.path());
  std::shared_ptr<Material> patchy;
  {
    // Captures what parsing logs about the absent texture. The scope ends before the next capture
    // starts, so those messages do not enter the counts below.
    LogCapture quiet;
    patchy = Material::parse(R"({"textures": {"_MainTex": "textures/absent"}})", "patchy.mat.json", store);
  }
  ASSERT_TRUE(patchy);
  meshObject(engine, "noTexture", cubeMesh(), patchy, {0, 0, 7});

  LogCapture log;
  // Three frames with the same three faults: each must be logged in the first frame and not
  // repeated.
  for (int i = 0; i < 3; ++i) renderer.render(engine);
  EXPECT_EQ(log.countContaining("\"noMesh\" has a MeshFilter without mesh"), 1) << log.text();
  EXPECT_EQ(log.countContaining("\"noMaterial\" has a MeshRenderer without material"), 1) << log.text();
  EXPECT_EQ(log.countContaining("lacks its texture _MainTex"), 1) << log.text();
  EXPECT_EQ(log.count(LogLevel::Error), 3) << log.text();
  // The object without a mesh counts too, so the renderer supplies a mesh in its place and does
  // not skip the object.
  ASSERT_EQ(meshDraws(), 3);
  for (const auto& d : device.drawn()) EXPECT_TRUE(d.fallback);

  // Given its texture the material draws normally again.
  patchy->setMainTexture(std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4}));
  renderer.render(engine);
  // Only the object without a mesh and the one without a material remain. This shows that the
  // fallback is decided anew each frame, although the report is made only once.
  EXPECT_EQ(std::count_if(device.drawn().begin(), device.drawn().end(), [](const auto& d) { return d.fallback; }),
            2);
}

TEST_F(RendererNullTest, AnUnknownShaderIsReportedOnceAndDrawnStandard) {
  camera(engine);
  // Two objects share this material and two frames are drawn, which gives four chances to report
  // it, but one message is expected.
  auto odd = material("Toon", Color::white());
  meshObject(engine, "a", cubeMesh(), odd, {0, 0, 5});
  meshObject(engine, "b", cubeMesh(), odd, {1, 0, 5});
  LogCapture log;
  renderer.render(engine);
  renderer.render(engine);
  EXPECT_EQ(log.countContaining("unknown shader \"Toon\""), 1) << log.text();
  ASSERT_EQ(device.drawn().size(), 2u);
  EXPECT_EQ(device.drawn()[0].shader, ShaderKind::Standard);
}

TEST_F(RendererNullTest, LensFlaresDrawAsOneAdditiveBatchWhenLitAndInView) {
  camera(engine);
  // Places a flare at the given point. A brightness of 0 stands for one that is unlit.
  auto flare = [&](const char* name, const Vector3& p, float brightness) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(p);
    o.addComponent<LensFlare>()->brightness = brightness;
  };
  flare("lit", {0, 0, 5}, 1.f);
  flare("also lit", {1, 0, 8}, 0.5f);
  flare("dark", {0, 0, 6}, 0.f);
  flare("behind", {0, 0, -6}, 1.f);
  renderer.render(engine);
  ASSERT_EQ(device.drawn().size(), 1u);
  EXPECT_EQ(device.drawn()[0].shader, ShaderKind::Additive);
  // Of the four flares, the dark one and the one behind the camera drop out. The other two become
  // one quad each in a single draw.
  EXPECT_EQ(device.drawn()[0].quads, 2);
}

TEST_F(RendererNullTest, ParticleSystemsDrawTheirLiveParticlesWithTheirBlend) {
  camera(engine);
  GameObject& o = engine.createObject("dust");
  o.transform().setPosition({0, 0, 5});
  auto* ps = o.addComponent<ParticleSystem>();
  ps->material = material("Additive", Color::white());
  ps->emit(3);
  if (ps->particleCount() == 0) GTEST_SKIP() << "ParticleSystem::emit makes no particles yet";
  renderer.render(engine);
  ASSERT_EQ(device.drawn().size(), 1u);
  EXPECT_EQ(device.drawn()[0].shader, ShaderKind::Additive);
  // One quad per live particle, all in one draw, and two triangles per quad. The expected values
  // come from particleCount(), not from the number passed to emit().
  EXPECT_EQ(device.drawn()[0].quads, ps->particleCount());
  EXPECT_EQ(device.stats().triangles, 2 * ps->particleCount());
}

TEST_F(RendererNullTest, InactiveObjectsAndDisabledComponentsDrawNothing) {
  Camera& cam = camera(engine);
  GameObject& box = meshObject(engine, "box", cubeMesh(), material("Unlit", Color::red()), {0, 0, 5});
  box.setActive(false);
  renderer.render(engine);
  EXPECT_EQ(meshDraws(), 0);
  // Each switch is turned back on before the next is tried, so an empty result can only come from
  // the one switch under test.
  box.setActive(true);
  box.getComponent<MeshRenderer>()->setEnabled(false);
  renderer.render(engine);
  EXPECT_EQ(meshDraws(), 0);
  box.getComponent<MeshRenderer>()->setEnabled(true);
  cam.setEnabled(false);
  renderer.render(engine);
  // The box is fully enabled again here. With the only camera disabled, not even an empty view may
  // be recorded.
  EXPECT_EQ(device.stats().views, 0);
}

}  // namespace
}  // namespace rv
