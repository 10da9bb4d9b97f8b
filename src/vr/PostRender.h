#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Key.h"
#include "vr/LensDistortion.h"

namespace rv {
class Camera;
class Material;
class Mesh;
class MeshFilter;
class RenderTexture;
}  // namespace rv

namespace rivora {

/// The stereo view for a phone viewer with two lenses, on the camera that shows the final picture. Every scene
/// camera it is given is drawn twice, by a left and a right eye camera 0.064 m apart, side by side into one
/// off-screen image; its own orthographic camera then draws that image on the screen through a grid mesh whose
/// vertices are pre-distorted with the inverse of the lens model, so that the lenses' pincushion cancels out.
///
/// A desktop player without a viewer can switch to the single view (the scene cameras draw straight to the screen)
/// with the V key; the choice is the plain setting `vrFlatView` (0 stereo, the default; 1 single view).
///
/// Units: the physical screen size comes in centimetres (Platform::getScreenWidth/Height), the unit in which 6.4 is
/// the distance between the lens centres and 3.6 their height; pixel sizes are of the larger and the smaller screen
/// dimension, so that a screen held upright still gets a landscape eye image. A screen that changes size (a desktop
/// window) gets a new eye image and mesh at the next frame.
class PostRender : public rv::Behaviour<PostRender> {
 public:
  /// The layer the lens mesh lives on; only the final camera sees it, and the eyes never do.
  static constexpr int stereoLayer = 31;
  /// Lens centre distance and height on the viewer, cm.
  static constexpr float lensSeparationCm = 6.4f;
  static constexpr float lensHeightCm = 3.6f;
  static constexpr float defaultEyeRealSeperation = 0.064f;  ///< m
  static constexpr int defaultMeshSize = 40;
  static constexpr const char* flatViewSetting = "vrFlatView";
  static constexpr rv::Key flatViewKey = rv::Key::V;
  static constexpr const char* renderMeshName = "RenderMesh";
  static constexpr const char* leftEyeName = "LeftEye";
  static constexpr const char* rightEyeName = "RightEye";

  PostRender() = default;
  PostRender(const PostRender&) = default;

  // --- from the scene ---
  /// Draw order of the final camera, and the depth-buffer bits of the eye image.
  int postRenderCamDepth = 24;
  /// Paths of the scene cameras to split into eyes ("/Rig/Head/Camera").
  std::vector<std::string> arrCameraPaths;
  /// The shading model of `meshMaterial`; it must draw its texture "_MainTex" as it is ("Unlit").
  std::string _shader = "Unlit";

  // --- worked out at start ---
  float eyeSeperationRange = 0.f;  ///< lens centre distance / screen width, 0..1
  float eyeHeightRange = 0.f;      ///< lens centre height / screen height, 0..1
  float eyeRealSeperation = defaultEyeRealSeperation;  ///< between the eye cameras, m
  int eyeSeperation = 0;  ///< pixels
  int eyeHeight = 0;      ///< pixels
  std::vector<rv::Camera*> arrCamera;
  LensDistortion::Coefficients coef = LensDistortion::defaultCoef;
  int meshWidth = defaultMeshSize;   ///< grid vertices per eye, across
  int meshHeight = defaultMeshSize;  ///< and down
  rv::MeshFilter* meshFilter = nullptr;
  /// Left, right, top, bottom edges of one eye's view: on the screen, and in the undistorted image.
  std::array<float, 4> distortedFOV{};
  std::array<float, 4> realFOV{};
  std::shared_ptr<rv::Material> meshMaterial;
  std::shared_ptr<rv::RenderTexture> stereoScreen;
  std::shared_ptr<rv::Mesh> distortionMesh;
  int screenWidth = 0;   ///< the larger screen dimension, pixels
  int screenHeight = 0;  ///< the smaller

  /// The eye cameras made at start, left then right for each scene camera.
  const std::vector<rv::Camera*>& eyeCameras() const { return eyes_; }

  float EyeSeperationRange() const { return eyeSeperationRange; }
  /// Clamps to [0, 1], then works out the lens centre and the view's edges again and rebuilds the mesh.
  void setEyeSeperationRange(float value);

  /// The screen's sizes in pixels (either way up) and in cm: the eye sizes, the lens values and both sets of view
  /// edges (steps that need no scene).
  void computeLayout(int pixelWidth, int pixelHeight, float physicalWidthCm, float physicalHeightCm);
  /// The grid of both eyes from the current edges, into `distortionMesh` (made when missing).
  void buildMesh();

  /// The single view is showing.
  bool flatView() const { return flat_; }
  /// Switches between the stereo and the single view; `remember` keeps the choice in the plain settings (a
  /// screenshot's choice is not the player's).
  void setFlatView(bool on, bool remember = true);

  void start() override;
  void update() override;
  void lateUpdate() override;
  std::string_view typeName() const override { return "PostRender"; }

 private:
  void computeEdges();
  void fitScreen();
  void makeEyes(rv::Camera& scene);
  void applyView();

  std::vector<rv::Camera*> eyes_;
  rv::Camera* own_ = nullptr;
  bool flat_ = false;
  bool started_ = false;
};

}  // namespace rivora
