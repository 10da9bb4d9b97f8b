#include "vr/PostRender.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "services/Platform.h"

namespace rivora {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The lens model is odd and rises steadily, so the root for a negative distance is the mirror of the positive
// one's; solving on the positive side keeps the secant method on its well-behaved branch.
float undistort(float r, const LensDistortion::Coefficients& coef) {
  return r < 0.f ? -LensDistortion::distortInv(-r, coef) : LensDistortion::distortInv(r, coef);
}

// A size the device does not know (zero, negative, not a number) falls back to the desktop's stand-in.
float knownOr(float cm, float fallback) { return cm > 0.f && std::isfinite(cm) ? cm : fallback; }

}  // namespace

void PostRender::computeLayout(int pixelWidth, int pixelHeight, float physicalWidthCm, float physicalHeightCm) {
  screenWidth = std::max(std::max(pixelWidth, pixelHeight), 1);
  screenHeight = std::max(std::min(pixelWidth, pixelHeight), 1);
  eyeRealSeperation = defaultEyeRealSeperation;
  const float widthCm = knownOr(physicalWidthCm, Platform::desktopScreenWidth);
  const float heightCm = knownOr(physicalHeightCm, Platform::desktopScreenHeight);
  eyeSeperationRange = std::clamp(lensSeparationCm / widthCm, 0.f, 1.f);
  eyeHeightRange = std::clamp(lensHeightCm / heightCm, 0.f, 1.f);
  eyeSeperation = static_cast<int>(eyeSeperationRange * static_cast<float>(screenWidth));
  eyeHeight = static_cast<int>(eyeHeightRange * static_cast<float>(screenHeight));
  coef = LensDistortion::defaultCoef;
  meshWidth = meshHeight = defaultMeshSize;
  computeEdges();
}

void PostRender::computeEdges() {
  // Edges in units of one eye's half width (h pixels), measured from the lens centre.
  const float h = static_cast<float>(std::max(screenWidth / 2, 1));
  distortedFOV[0] = static_cast<float>(eyeSeperation - screenWidth) * 0.5f / h;
  distortedFOV[1] = static_cast<float>(eyeSeperation) * 0.5f / h;
  distortedFOV[2] = static_cast<float>(screenHeight - eyeHeight) / static_cast<float>(screenHeight);
  distortedFOV[3] = -static_cast<float>(screenHeight) / static_cast<float>(screenHeight);
  for (std::size_t i = 0; i < realFOV.size(); ++i) realFOV[i] = undistort(distortedFOV[i], coef);
}

void PostRender::setEyeSeperationRange(float value) {
  eyeSeperationRange = std::clamp(value, 0.f, 1.f);
  eyeSeperation = static_cast<int>(eyeSeperationRange * static_cast<float>(screenWidth));
  computeEdges();
  buildMesh();
}

void PostRender::buildMesh() {
  if (!distortionMesh) distortionMesh = std::make_shared<rv::Mesh>();
  rv::Mesh& m = *distortionMesh;
  m.clear();
  const int W = std::max(meshWidth, 2), H = std::max(meshHeight, 2);
  const std::size_t perEye = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
  m.positions.reserve(2 * perEye);
  m.uvs.reserve(2 * perEye);
  const float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  const float left = distortedFOV[0], right = distortedFOV[1], top = distortedFOV[2], bottom = distortedFOV[3];
  const float realLeft = realFOV[0], realRight = realFOV[1], realTop = realFOV[2], realBottom = realFOV[3];
  const float realWidth = realRight - realLeft, realHeight = realTop - realBottom;
  for (int eye = 0; eye < 2; ++eye) {
    for (int i = 0; i < H; ++i) {
      for (int j = 0; j < W; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(W - 1);
        const float v = static_cast<float>(i) / static_cast<float>(H - 1);
        const float x = lerp(left, right, u), y = lerp(bottom, top, v);
        const float r = std::sqrt(x * x + y * y);
        // At the lens centre itself the scale q/r tends to 1 / distort'(0) = 1.
        const float scale = r > 0.f ? LensDistortion::distortInv(r, coef) / r : 1.f;
        float X = a * ((x * scale - realLeft) / realWidth * 0.5f - 0.5f);
        if (eye == 1) X = -X;
        const float Y = (y * scale - realBottom) / realHeight - 0.5f;
        m.positions.push_back({X, Y, 1.f});
        m.uvs.push_back({eye == 0 ? 0.5f * u : 1.f - 0.5f * u, v});
      }
    }
  }
  m.indices.reserve(static_cast<std::size_t>(W * 12 - 12) * static_cast<std::size_t>(H - 1));
  std::uint32_t n = 0;
  for (int eye = 0; eye < 2; ++eye) {
    for (int row = 0; row < H; ++row) {
      for (int col = 0; col < W; ++col, ++n) {
        if (row == 0 || col == 0) continue;
        const std::uint32_t w = static_cast<std::uint32_t>(W);
        const bool turned = (col > W / 2) != (row > H / 2);
        std::array<std::uint32_t, 6> t = turned ? std::array<std::uint32_t, 6>{n - 1, n, n - w, n - w, n - w - 1, n - 1}
                                                : std::array<std::uint32_t, 6>{n, n - w, n - w - 1, n - w - 1, n - 1, n};
        // The renderer draws faces wound clockwise on screen; the right eye's mirrored x turns its triangles
        // round, so they list their corners the other way.
        if (eye == 1) {
          std::swap(t[1], t[2]);
          std::swap(t[4], t[5]);
        }
        m.indices.insert(m.indices.end(), t.begin(), t.end());
      }
    }
  }
  m.recalculateBounds();
  m.markChanged();
}

void PostRender::makeEyes(rv::Camera& scene) {
  for (int s = 0; s < 2; ++s) {
    rv::GameObject& o = engine().createObject(s == 0 ? leftEyeName : rightEyeName, &scene.transform());
    o.setLayer(scene.gameObject().layer());
    rv::Camera& eye = *o.addComponent<rv::Camera>();
    eye.fieldOfView = scene.fieldOfView;
    eye.orthographic = scene.orthographic;
    eye.orthographicSize = scene.orthographicSize;
    eye.nearClipPlane = scene.nearClipPlane;
    eye.farClipPlane = scene.farClipPlane;
    eye.depth = scene.depth;
    eye.cullingMask = scene.cullingMask & ~(1u << stereoLayer);
    eye.clearFlags = scene.clearFlags;
    eye.backgroundColor = scene.backgroundColor;
    eye.layerCullDistances = scene.layerCullDistances;
    eye.rect = {static_cast<float>(s) * 0.5f, 0.f, 0.5f, 1.f};
    eye.targetTexture = stereoScreen;
    // The HUD and the panels in each eye's picture, so that they go through the lenses with the ride.
    eye.drawOverlays = true;
    // The sky belongs to the scene (RenderSettings), not to a camera: each eye draws it as its scene camera did.
    o.transform().setLocalPosition({(static_cast<float>(s) - 0.5f) * eyeRealSeperation, 0.f, 0.f});
    o.transform().setLocalRotation(rv::Quaternion{});
    eyes_.push_back(&eye);
  }
}

void PostRender::start() {
  const rv::Screen& screen = engine().screen();
  computeLayout(screen.width, screen.height, Platform::getScreenWidth(), Platform::getScreenHeight());

  stereoScreen = std::make_shared<rv::RenderTexture>(screenWidth, screenHeight, postRenderCamDepth);
  rv::ShaderKind kind;
  std::string shader = _shader;
  if (!rv::shaderKindFromName(shader, kind)) {
    rv::Log::error("PostRender: no shader \"", shader, "\"; the lens mesh is drawn \"Unlit\"");
    shader = "Unlit";
  }
  meshMaterial = std::make_shared<rv::Material>(shader);
  // The grid counts v up from the image's bottom edge; the resource store's images count down from the top.
  meshMaterial->setMainTextureScale({1.f, -1.f});
  meshMaterial->setMainTextureOffset({0.f, 1.f});
  meshMaterial->setMainRenderTexture(stereoScreen);

  own_ = gameObject().getComponent<rv::Camera>();
  if (!own_) own_ = gameObject().addComponent<rv::Camera>();
  own_->clearFlags = rv::CameraClearFlags::SolidColor;
  own_->backgroundColor = rv::Color{0.f, 0.f, 0.f, 1.f};
  own_->depth = static_cast<float>(postRenderCamDepth);
  own_->cullingMask = 1u << stereoLayer;
  own_->orthographic = true;
  own_->orthographicSize = 0.5f;
  own_->targetTexture = nullptr;

  rv::GameObject& holder = engine().createObject(renderMeshName, &transform());
  holder.setLayer(stereoLayer);
  holder.transform().setLocalPosition({0.f, 0.f, 0.f});
  holder.transform().setLocalRotation(rv::Quaternion{});
  meshFilter = holder.addComponent<rv::MeshFilter>();
  holder.addComponent<rv::MeshRenderer>()->materials = {meshMaterial};

  arrCamera.clear();
  for (const std::string& path : arrCameraPaths) {
    rv::GameObject* o = engine().find(path);
    rv::Camera* c = o ? o->getComponent<rv::Camera>() : nullptr;
    if (!c) {
      rv::Log::error("PostRender: no camera at \"", path, "\"; it is left out of the stereo view");
      continue;
    }
    arrCamera.push_back(c);
  }
  eyes_.clear();
  for (rv::Camera* c : arrCamera) makeEyes(*c);

  buildMesh();
  meshFilter->mesh = distortionMesh;

  const rv::PrefsStore* store = GameData::plainStore();
  flat_ = store && store->getInt(flatViewSetting, 0) != 0;
  started_ = true;
  applyView();
}

void PostRender::applyView() {
  if (!started_) return;
  if (own_) own_->setEnabled(!flat_);
  for (rv::Camera* e : eyes_) e->setEnabled(!flat_);
  for (rv::Camera* c : arrCamera) c->setEnabled(flat_);
}

void PostRender::setFlatView(bool on, bool remember) {
  flat_ = on;
  if (rv::PrefsStore* store = remember ? GameData::plainStore() : nullptr) {
    store->setInt(flatViewSetting, on ? 1 : 0);
    store->save();
  }
  applyView();
}

void PostRender::update() {
  if (engine().hasInput() && engine().input().getKeyDown(flatViewKey)) setFlatView(!flat_);
}

void PostRender::fitScreen() {
  const rv::Screen& screen = engine().screen();
  const int larger = std::max(std::max(screen.width, screen.height), 1);
  const int smaller = std::max(std::min(screen.width, screen.height), 1);
  if (larger == screenWidth && smaller == screenHeight) return;
  computeLayout(screen.width, screen.height, Platform::getScreenWidth(), Platform::getScreenHeight());
  stereoScreen = std::make_shared<rv::RenderTexture>(screenWidth, screenHeight, postRenderCamDepth);
  for (rv::Camera* e : eyes_) e->targetTexture = stereoScreen;
  buildMesh();
}

void PostRender::lateUpdate() {
  // A window that changed size: an eye image and a mesh of the new size (the only time this allocates).
  fitScreen();
  // Before every picture: the image the eyes drew is the lens mesh's texture.
  if (meshMaterial && meshMaterial->mainRenderTexture() != stereoScreen) meshMaterial->setMainRenderTexture(stereoScreen);
}

}  // namespace rivora
