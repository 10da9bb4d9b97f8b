// The stereo view: the eye image's layout from the screen's pixels and centimetres, the lens mesh of both eyes, the
// eye cameras it makes, and the switch to the single view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "services/Platform.h"
#include "support/TempDir.h"
#include "vr/Eye.h"
#include "vr/PostRender.h"

namespace rivora {
namespace {

// Runs on a bare PostRender with no engine or scene, since computeLayout is arithmetic on four
// inputs. The two ranges are kept as fractions, while eyeSeperation and eyeHeight are those
// fractions of the screen in whole pixels.
TEST(PostRender, LaysTheEyesOutFromTheScreensPixelsAndCentimetres) {
  struct Case {
    int width, height;
    // Zero and negative both count as unknown: the last case passes 0 and -1 and still gets 6.4 /
    // 15.24 of 1920, which is 806.3 and truncates to 806.
    float widthCm, heightCm;
    int screenWidth, screenHeight, eyeSeperation, eyeHeight;
    float range, heightRange;
  };
  for (const Case c : {
           // The desktop's stand-in size: 6.4 / 15.24 of 1280 and 3.6 / 7.62 of 720, truncated.
           Case{1280, 720, 15.24f, 7.62f, 1280, 720, 537, 340, 6.4f / 15.24f, 3.6f / 7.62f},
           // Held upright: still a landscape eye image.
           Case{720, 1280, 15.24f, 7.62f, 1280, 720, 537, 340, 6.4f / 15.24f, 3.6f / 7.62f},
           // Narrower than the viewer's lenses: their centres sit at the outer screen edges.
           Case{1280, 720, 5.f, 3.f, 1280, 720, 1280, 720, 1.f, 1.f},
           // A size the device does not know is the stand-in's.
           Case{1920, 1080, 0.f, -1.f, 1920, 1080, 806, 510, 6.4f / 15.24f, 3.6f / 7.62f},
       }) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.widthCm));
    PostRender p;
    p.computeLayout(c.width, c.height, c.widthCm, c.heightCm);
    // The longer side ends up as the width whichever way the screen is held, so 720 x 1280 gives
    // 1280 x 720. The centimetres are not swapped with it: 15.24 still divides the width.
    EXPECT_EQ(p.screenWidth, c.screenWidth);
    EXPECT_EQ(p.screenHeight, c.screenHeight);
    EXPECT_EQ(p.eyeSeperation, c.eyeSeperation);
    EXPECT_EQ(p.eyeHeight, c.eyeHeight);
    EXPECT_FLOAT_EQ(p.eyeSeperationRange, c.range);
    EXPECT_FLOAT_EQ(p.eyeHeightRange, c.heightRange);
    EXPECT_FLOAT_EQ(p.eyeRealSeperation, 0.064f);
    // These count vertices along a grid's sides, so an eye has 39 cells each way. The index
    // arithmetic in the mesh tests below relies on both being 40.
    EXPECT_EQ(p.meshWidth, 40);
    EXPECT_EQ(p.meshHeight, 40);
    // Half the screen is one eye's width, the unit of the two horizontal edges. They are therefore
    // always 1 apart: with a separation of 1280 on 1280 pixels they are 0 and 1, with 537 about
    // -0.58 and 0.42.
    const float h = static_cast<float>(c.screenWidth / 2);
    EXPECT_FLOAT_EQ(p.distortedFOV[0], static_cast<float>(c.eyeSeperation - c.screenWidth) * 0.5f / h);
    EXPECT_FLOAT_EQ(p.distortedFOV[1], static_cast<float>(c.eyeSeperation) * 0.5f / h);
    // The vertical edges are measured in screen heights instead: 340 of 720 leaves 380 / 720 =
    // 0.5278 above the lens centre, while the lower edge stays at -1 for any eyeHeight.
    EXPECT_FLOAT_EQ(p.distortedFOV[2],
                    static_cast<float>(c.screenHeight - c.eyeHeight) / static_cast<float>(c.screenHeight));
    EXPECT_FLOAT_EQ(p.distortedFOV[3], -1.f);
    // realFOV is checked by distorting it again, so no inverse has to be trusted here. The
    // tolerance is wider than for the edges above because the inverse is approximate.
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(LensDistortion::distort(p.realFOV[i]), p.distortedFOV[i], 1e-4f) << "edge " << i;
  }
}

// The layout test repeats the formulas, so a mistake shared by both could go unseen; fixed numbers
// pin the result down.
TEST(PostRender, TheEdgesOnTheDesktopAreTheHandWorkedOnes) {
  PostRender p;
  p.computeLayout(1280, 720, 15.24f, 7.62f);
  // (537 − 1280) × 0.5 / 640, 537 × 0.5 / 640, (720 − 340) / 720, −1; and their undistorted forms.
  const float distorted[4] = {-0.58046875f, 0.41953125f, 0.52777778f, -1.f};
  // Worked example for the last edge: 0.74007 x (1 + 0.34 x 0.5477 + 0.55 x 0.3000) = 0.74007 x
  // 1.3512, which is 1 again. The sign carries through because the model uses even powers in its
  // factor.
  const float real[4] = {-0.51438684f, 0.39360284f, 0.47721489f, -0.74007488f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(p.distortedFOV[i], distorted[i], 1e-6f) << i;
    EXPECT_NEAR(p.realFOV[i], real[i], 1e-4f) << i;
  }
}

class PostRenderMeshTest : public testing::Test {
 protected:
  void SetUp() override {
    // The layout has to come first, because the grid is built from the edges and the screen size
    // it leaves behind.
    p.computeLayout(1280, 720, 15.24f, 7.62f);
    p.buildMesh();
    ASSERT_TRUE(p.distortionMesh);
  }
  const rv::Mesh& mesh() const { return *p.distortionMesh; }
  PostRender p;
};

TEST_F(PostRenderMeshTest, HasTwoGridsOfFortyByFortyAndSixIndicesACell) {
  EXPECT_EQ(mesh().vertexCount(), 2 * 40 * 40);
  EXPECT_EQ(mesh().uvs.size(), 2u * 40 * 40);
  // 468 x 39 = 18252, the same as 2 eyes x 39 x 39 cells x 6 indices. An index of 3200 or more
  // would point past the last vertex.
  EXPECT_EQ(mesh().indices.size(), static_cast<std::size_t>((40 * 12 - 12) * (40 - 1)));
  for (std::uint32_t i : mesh().indices) ASSERT_LT(i, 3200u);
}

TEST_F(PostRenderMeshTest, VerticesAreTheHandWorkedOnes) {
  struct Case {
    int eye, row, column;
    float x, y;  // worked with an exact inverse of the lens model
  };
  for (const Case c : {Case{0, 0, 0, -0.77883753f, -0.46091178f}, Case{0, 39, 39, -0.03505107f, 0.47773915f},
                       Case{0, 20, 10, -0.68561031f, -0.06039870f}, Case{1, 0, 0, 0.77883753f, -0.46091178f},
                       Case{1, 39, 20, 0.44510742f, 0.49937137f}}) {
    SCOPED_TRACE(std::to_string(c.eye) + ": " + std::to_string(c.row) + ", " + std::to_string(c.column));
    // Vertices run column by column within a row, row by row within an eye, and the left eye's
    // 1600 come before the right eye's. Eye 1, row 39, column 20 is 1600 + 1560 + 20 = 3180.
    const std::size_t n = static_cast<std::size_t>(c.eye * 1600 + c.row * 40 + c.column);
    EXPECT_NEAR(mesh().positions[n].x, c.x, 2e-4f);
    EXPECT_NEAR(mesh().positions[n].y, c.y, 2e-4f);
    EXPECT_FLOAT_EQ(mesh().positions[n].z, 1.f);
    // Forty vertices span 39 gaps, so dividing by 39 makes the last column and row land exactly on
    // 1.
    const float u = static_cast<float>(c.column) / 39.f, v = static_cast<float>(c.row) / 39.f;
    // Column 0 is the outer edge in both eyes. The left eye's u runs from 0 up to 0.5 and the
    // right eye's from 1 down to 0.5, so each samples its own half of the shared image and they
    // meet in the middle.
    EXPECT_FLOAT_EQ(mesh().uvs[n].x, c.eye == 0 ? 0.5f * u : 1.f - 0.5f * u);
    EXPECT_FLOAT_EQ(mesh().uvs[n].y, v);
  }
}

TEST_F(PostRenderMeshTest, TheRightEyeMirrorsTheLeftAndBothStayOnTheirHalf) {
  // In mesh units the screen is 1 high, from -0.5 to 0.5, and 1280 / 720 wide, so its side edges
  // lie at about 0.889 either side of the centre.
  const float halfWidth = 0.5f * 1280.f / 720.f;
  for (std::size_t n = 0; n < 1600; ++n) {
    const rv::Vector3& l = mesh().positions[n];
    const rv::Vector3& r = mesh().positions[n + 1600];
    ASSERT_FLOAT_EQ(r.x, -l.x) << n;
    ASSERT_FLOAT_EQ(r.y, l.y) << n;
    ASSERT_GE(l.x, -halfWidth - 1e-5f) << n;
    ASSERT_LE(l.x, 1e-5f) << n;
    ASSERT_GE(l.y, -0.5f - 1e-5f) << n;
    ASSERT_LE(l.y, 0.5f + 1e-5f) << n;
  }
}

// Twice the signed area of a triangle as the screen shows it (x right, y up): negative when it turns clockwise.
float turn(const rv::Mesh& m, std::size_t t) {
  // The sign comes from the cross product of the edges a to b and a to c. With a (0, 0), b (0, 1)
  // and c (1, 0) it gives 0 x 0 - 1 x 1 = -1: up, then right, is clockwise.
  const rv::Vector3& a = m.positions[m.indices[t]];
  const rv::Vector3& b = m.positions[m.indices[t + 1]];
  const rv::Vector3& c = m.positions[m.indices[t + 2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST_F(PostRenderMeshTest, EveryTriangleFacesTheCameraAndTheDiagonalsTurnWithTheQuadrant) {
  // The comparison is strict, so a triangle squashed to no area fails too. Mirroring a grid
  // reverses the turn of its triangles, so the right eye passes only if its indices are ordered
  // the other way round.
  for (std::size_t t = 0; t < mesh().indices.size(); t += 3) ASSERT_LT(turn(mesh(), t), 0.f) << "triangle " << t / 3;
  // A cell's first triangle holds its corner n − 1 (upper left) in the quadrants where exactly one of column > 20
  // and row > 20 holds, and the corner n (upper right) first otherwise.
  struct Case {
    int row, column;
    bool turned;
  };
  // Row 20, column 20 sits on the boundary and shows that 20 still counts as the lower half; 21 is
  // the first value that flips the diagonal.
  for (const Case c : {Case{1, 1, false}, Case{1, 21, true}, Case{21, 1, true}, Case{21, 21, false},
                       Case{20, 20, false}, Case{39, 39, false}}) {
    // A cell is named by its highest row and column, hence the subtractions. Row 1, column 21 is
    // cell 20, its indices start at 120, and with n = 61 the turned cell begins with 60.
    const std::size_t cell = static_cast<std::size_t>((c.row - 1) * 39 + (c.column - 1));
    const std::uint32_t n = static_cast<std::uint32_t>(c.row * 40 + c.column);
    EXPECT_EQ(mesh().indices[cell * 6], c.turned ? n - 1 : n) << c.row << ", " << c.column;
    // The two triangles share the cell's diagonal, so together they cover its four corners.
    std::set<std::uint32_t> corners(mesh().indices.begin() + static_cast<std::ptrdiff_t>(cell * 6),
                                    mesh().indices.begin() + static_cast<std::ptrdiff_t>(cell * 6 + 6));
    // Six indices collapse to four because the diagonal's two corners appear twice. Two triangles
    // laid over the same three corners would leave a smaller set.
    EXPECT_EQ(corners, (std::set<std::uint32_t>{n, n - 1, n - 40, n - 41}));
  }
}

TEST_F(PostRenderMeshTest, ChangingTheLensSeparationMovesTheEdgesAndRebuildsTheMesh) {
  const std::uint64_t revision = mesh().revision();
  const float before = mesh().positions[0].x;
  // Values beyond 0 to 1 are clamped. At 1 the separation is the whole 1280 pixels, which moves
  // the horizontal edges to 0 and 1; at the other end, -2 becomes 0 and the separation is 0
  // pixels.
  p.setEyeSeperationRange(1.5f);
  EXPECT_FLOAT_EQ(p.EyeSeperationRange(), 1.f);
  EXPECT_EQ(p.eyeSeperation, 1280);
  EXPECT_FLOAT_EQ(p.distortedFOV[0], 0.f);
  EXPECT_FLOAT_EQ(p.distortedFOV[1], 1.f);
  EXPECT_GT(mesh().revision(), revision);
  EXPECT_NE(mesh().positions[0].x, before);
  EXPECT_EQ(mesh().vertexCount(), 3200);
  p.setEyeSeperationRange(-2.f);
  EXPECT_FLOAT_EQ(p.EyeSeperationRange(), 0.f);
  EXPECT_EQ(p.eyeSeperation, 0);
}

class PostRenderSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // The view switch is stored through GameData, so the store must be open before a PostRender
    // runs its first frame. TearDown closes it before the fixture's members, the temporary
    // directory among them, are destroyed.
    ASSERT_TRUE(GameData::open(save.path()));
    engine.screen().width = 1280;
    engine.screen().height = 720;
    head = &engine.createObject("Head");
    head->transform().setPosition({2.f, 1.5f, 10.f});
    scene = head->addComponent<rv::Camera>();
    scene->fieldOfView = 70.f;
    scene->depth = 1.f;
    scene->farClipPlane = 800.f;
    // With all 32 bits set, a cleared bit shows up in the eyes' masks: they must come out as
    // 0x7FFFFFFF, without bit 31.
    scene->cullingMask = 0xFFFFFFFFu;
    scene->clearFlags = rv::CameraClearFlags::SolidColor;
    scene->layerCullDistances[9] = 120.f;
  }
  void TearDown() override { GameData::reset(); }
  PostRender& build() {
    rv::GameObject& o = engine.createObject("PostRender");
    post = o.addComponent<PostRender>();
    // The paths have to be set before the frame that follows, because that frame is when the
    // component looks its cameras up and makes the eyes.
    post->arrCameraPaths = {"/Head"};
    engine.frame(0.02f);
    return *post;
  }
  rv::test::TempDir save{"rivora-postrender"};
  rv::Engine engine;
  rv::GameObject* head = nullptr;
  rv::Camera* scene = nullptr;
  PostRender* post = nullptr;
};

TEST_F(PostRenderSceneTest, SplitsEachSceneCameraIntoTwoEyesOnOneImage) {
  PostRender& p = build();
  ASSERT_EQ(p.eyeCameras().size(), 2u);
  // The two eyes take over the drawing, so the scene camera itself is switched off while its
  // object stays and carries them.
  EXPECT_FALSE(scene->enabled());
  ASSERT_TRUE(p.stereoScreen);
  EXPECT_EQ(p.stereoScreen->width(), 1280);
  EXPECT_EQ(p.stereoScreen->height(), 720);
  EXPECT_EQ(p.stereoScreen->depthBits(), 24);
  struct Case {
    const char* name;
    float x, viewportX;
  };
  const Case cases[] = {{"LeftEye", -0.032f, 0.f}, {"RightEye", 0.032f, 0.5f}};
  for (std::size_t s = 0; s < 2; ++s) {
    const Case& c = cases[s];
    SCOPED_TRACE(c.name);
    const rv::Camera& eye = *p.eyeCameras()[s];
    EXPECT_EQ(eye.gameObject().name(), c.name);
    EXPECT_EQ(eye.transform().parent(), &head->transform());
    // Each eye sits half of the 0.064 separation to its side. The head is at x = 2, so the left
    // eye ends up at 1.968 in the world.
    EXPECT_NEAR(eye.transform().localPosition().x, c.x, 1e-6f);
    EXPECT_FLOAT_EQ(eye.transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(eye.transform().localPosition().z, 0.f);
    EXPECT_NEAR(eye.transform().position().x, 2.f + c.x, 1e-5f) << "it rides with its scene camera";
    EXPECT_FLOAT_EQ(eye.rect.x, c.viewportX);
    EXPECT_FLOAT_EQ(eye.rect.y, 0.f);
    EXPECT_FLOAT_EQ(eye.rect.width, 0.5f);
    EXPECT_FLOAT_EQ(eye.rect.height, 1.f);
    EXPECT_EQ(eye.targetTexture, p.stereoScreen);
    EXPECT_TRUE(eye.drawOverlays) << "the HUD goes into each eye";
    EXPECT_EQ(eye.cullingMask, 0x7FFFFFFFu) << "never the lens mesh's layer";
    EXPECT_FLOAT_EQ(eye.fieldOfView, 70.f);
    EXPECT_FLOAT_EQ(eye.depth, 1.f);
    EXPECT_FLOAT_EQ(eye.farClipPlane, 800.f);
    EXPECT_EQ(eye.clearFlags, rv::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(eye.layerCullDistances[9], 120.f);
    EXPECT_TRUE(eye.enabled());
  }
}

TEST_F(PostRenderSceneTest, DrawsTheImageThroughTheLensMeshOnItsOwnLayer) {
  PostRender& p = build();
  const rv::Camera* own = p.gameObject().getComponent<rv::Camera>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->orthographic);
  // Half the view's height, which matches a mesh reaching from -0.5 to 0.5, so mesh units fit the
  // screen without scaling.
  EXPECT_FLOAT_EQ(own->orthographicSize, 0.5f);
  // This mask and the eyes' 0x7FFFFFFF share no bit. If they did, the lens mesh could be drawn
  // into the very image it samples.
  EXPECT_EQ(own->cullingMask, 1u << 31);
  // Higher than the depth of 1 that the eyes take from the scene camera; the lens mesh needs the
  // image they have finished.
  EXPECT_FLOAT_EQ(own->depth, 24.f);
  EXPECT_EQ(own->clearFlags, rv::CameraClearFlags::SolidColor);
  EXPECT_FLOAT_EQ(own->backgroundColor.r + own->backgroundColor.g + own->backgroundColor.b, 0.f);
  rv::Transform* holder = p.transform().find("RenderMesh");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject().layer(), 31);
  const auto* filter = holder->gameObject().getComponent<rv::MeshFilter>();
  const auto* renderer = holder->gameObject().getComponent<rv::MeshRenderer>();
  ASSERT_TRUE(filter && renderer);
  EXPECT_EQ(filter->mesh, p.distortionMesh);
  EXPECT_EQ(filter->mesh->vertexCount(), 3200);
  ASSERT_EQ(renderer->materials.size(), 1u);
  EXPECT_EQ(renderer->materials[0], p.meshMaterial);
  EXPECT_EQ(p.meshMaterial->shader(), "Unlit");
  EXPECT_EQ(p.meshMaterial->mainRenderTexture(), p.stereoScreen);
}

TEST_F(PostRenderSceneTest, TheSingleViewSwitchesBothWaysAndIsRemembered) {
  PostRender& p = build();
  rv::Camera* own = p.gameObject().getComponent<rv::Camera>();
  EXPECT_FALSE(p.flatView()) << "stereo is the default";
  p.setFlatView(true);
  EXPECT_TRUE(scene->enabled());
  EXPECT_FALSE(own->enabled());
  // The switch trades whole sets of cameras: the scene camera on one side, the lens camera and
  // both eyes on the other. Leaving one of the wrong set enabled would draw the ride twice.
  for (const rv::Camera* e : p.eyeCameras()) EXPECT_FALSE(e->enabled());
  EXPECT_EQ(GameData::plainStore()->getInt("vrFlatView"), 1);

  // The next ride starts in the view the player left.
  rv::GameObject& again = engine.createObject("PostRender2");
  PostRender* second = again.addComponent<PostRender>();
  second->arrCameraPaths = {"/Head"};
  engine.frame(0.02f);
  // Nobody called setFlatView on this instance and stereo is the default, so the value can only
  // have come from the store.
  EXPECT_TRUE(second->flatView());

  p.setFlatView(false);
  EXPECT_FALSE(scene->enabled());
  EXPECT_TRUE(own->enabled());
  EXPECT_EQ(GameData::plainStore()->getInt("vrFlatView"), 0);
}

TEST_F(PostRenderSceneTest, AWindowThatChangesSizeGetsAnEyeImageAndAMeshOfItsNewSize) {
  PostRender& p = build();
  const auto before = p.stereoScreen;
  const std::uint64_t revision = p.distortionMesh->revision();
  engine.frame(0.02f);
  // Comparing the image itself, not its size, catches a view that makes a new one of equal size
  // each frame.
  EXPECT_EQ(p.stereoScreen, before) << "a steady screen keeps its image";
  engine.screen().width = 1000;
  engine.screen().height = 1600;  // and turned upright
  engine.frame(0.02f);
  ASSERT_NE(p.stereoScreen, before);
  EXPECT_EQ(p.stereoScreen->width(), 1600);
  EXPECT_EQ(p.stereoScreen->height(), 1000);
  EXPECT_EQ(p.screenWidth, 1600);
  // The physical width is whatever Platform reports, so the expectation is computed from it. At
  // 15.24 cm it would be 6.4 / 15.24 x 1600 = 671.9, truncated to 671.
  EXPECT_EQ(p.eyeSeperation, static_cast<int>(std::min(6.4f / Platform::getScreenWidth(), 1.f) * 1600.f));
  // The eyes and the material must move to the new image together; otherwise the lens mesh would
  // go on showing one that nothing draws into.
  for (const rv::Camera* e : p.eyeCameras()) EXPECT_EQ(e->targetTexture, p.stereoScreen);
  EXPECT_EQ(p.meshMaterial->mainRenderTexture(), p.stereoScreen);
  EXPECT_GT(p.distortionMesh->revision(), revision);
  PostRender fresh;  // the mesh a stereo view started on that screen builds
  fresh.computeLayout(1000, 1600, Platform::getScreenWidth(), Platform::getScreenHeight());
  fresh.buildMesh();
  // The first vertex of the left eye, one inside it (1234 is row 30, column 34) and the last of
  // the right eye.
  for (std::size_t n : {std::size_t{0}, std::size_t{1234}, std::size_t{3199}}) {
    EXPECT_FLOAT_EQ(p.distortionMesh->positions[n].x, fresh.distortionMesh->positions[n].x) << n;
    EXPECT_FLOAT_EQ(p.distortionMesh->positions[n].y, fresh.distortionMesh->positions[n].y) << n;
  }
}

TEST_F(PostRenderSceneTest, AMissingCameraOrAnUnknownShaderIsReportedAndTheRestStillWorks) {
  // Capturing starts before the frame that sets the view up, since that is when both messages are
  // logged.
  rv::LogCapture log;
  rv::GameObject& o = engine.createObject("PostRender");
  post = o.addComponent<PostRender>();
  // The missing camera comes first, so the test also shows that the search carries on past it.
  post->arrCameraPaths = {"/Nowhere", "/Head"};
  post->_shader = "Lens";
  engine.frame(0.02f);
  // A path without a camera leaves no empty entry behind, so the eyes stay at two per camera
  // found.
  EXPECT_EQ(post->arrCamera.size(), 1u);
  EXPECT_EQ(post->eyeCameras().size(), 2u) << "the camera that is there has its eyes";
  EXPECT_EQ(post->meshMaterial->shader(), "Unlit");
  EXPECT_EQ(log.countContaining("no camera at \"/Nowhere\""), 1) << log.text();
  EXPECT_EQ(log.countContaining("no shader \"Lens\""), 1) << log.text();
}

TEST(Eye, DrawsItsCameraIntoTheImageItWasGiven) {
  rv::Engine engine;
  rv::GameObject& o = engine.createObject("Eye");
  rv::Camera* camera = o.addComponent<rv::Camera>();
  Eye* eye = o.addComponent<Eye>();
  // The image is handed over before the first frame; during that frame Eye finds the camera on its
  // own object and sets its target.
  eye->stereoScreen = std::make_shared<rv::RenderTexture>(640, 360);
  engine.frame(0.02f);
  EXPECT_EQ(eye->eyeCam, camera);
  EXPECT_EQ(camera->targetTexture, eye->stereoScreen);
}

}  // namespace
}  // namespace rivora
