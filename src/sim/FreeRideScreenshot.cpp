/*
 * Turns a command line into one PNG of a free ride. The arguments are parsed into a request, a
 * view of the wanted size is opened before the simulation is built on the same application, and
 * the ride runs for its seconds before the picture is written. Placing the bike and switching the
 * camera's view come before those seconds, since they shape the ride or what follows it. A
 * separate camera for a fixed eye, the traffic or the top view comes after them, so it is aimed at
 * where things ended up.
 */
#include "sim/FreeRideScreenshot.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "freeride/BikeCameraFreePlay.h"
#include "freeride/TrafficCar.h"
#include "freeride/TrafficController.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/SceneLoader.h"
#include "sim/FreeRideSim.h"
#include "sim/RaceView.h"
#include "sim/ShotView.h"

namespace rivora {

namespace {

struct Shot {
  FreeRideSim::Options ride;
  int width = 1280, height = 720;
  bool top = false;
  bool traffic = false;  // from behind the vehicle nearest the bike
  int view = 0;          // the free-ride camera's view: 0 follows, k sits at the bike's view point k
  std::optional<rv::Vector3> eye, target, place;
  std::string out;
};

// An absent option gives nullopt and leaves `error` alone, while malformed text gives nullopt and
// sets it, so the caller tells the two apart by `error`. The trailing %c catches leftovers:
// "1,2,3" converts 3 items and passes, "1,2,3x" converts 4 and "1,2" only 2, and both are refused.
std::optional<rv::Vector3> point(const std::optional<std::string>& text, const char* name, std::string& error) {
  if (!text) return std::nullopt;
  rv::Vector3 v;
  char tail = 0;
  if (std::sscanf(text->c_str(), "%f,%f,%f%c", &v.x, &v.y, &v.z, &tail) != 3) {
    error = std::string(name) + " " + *text + ": expected X,Y,Z in metres";
    return std::nullopt;
  }
  return v;
}

// Takes the picture's own options first and hands whatever the reader did not recognise to the
// ride's parser, so both sets share one command line. `error` has to be empty on entry, because
// the coordinate checks further down read it as their failure flag.
std::optional<Shot> parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Shot s;
  const std::optional<int> width = r.intValue("--width");
  const std::optional<int> height = r.intValue("--height");
  const std::optional<std::string> camera = r.value("--camera");
  const std::optional<std::string> eye = r.value("--eye");
  const std::optional<std::string> target = r.value("--target");
  const std::optional<std::string> place = r.value("--place");
  const std::optional<std::string> out = r.value("--out");
  const std::optional<int> view = r.intValue("--view");
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  std::optional<FreeRideSim::Options> ride = FreeRideSim::parse(r.unknown(), error);
  if (!ride) return std::nullopt;
  s.ride = *ride;
  // The ride's length is replaced by 10 s only when --seconds was not among the arguments passed
  // on, so a length the user gave is kept.
  if (std::find(r.unknown().begin(), r.unknown().end(), "--seconds") == r.unknown().end()) s.ride.seconds = 10.f;
  if (view && (*view < 0 || *view > 8)) return error = "--view: expected 0..8", std::nullopt;
  if (view) s.view = *view;
  if (width) s.width = *width;
  if (height) s.height = *height;
  if (s.width < 16 || s.width > 8192 || s.height < 16 || s.height > 8192)
    return error = "--width and --height: expected 16..8192 pixels", std::nullopt;
  if (camera) {
    if (*camera == "top")
      s.top = true;
    else if (*camera == "traffic")
      s.traffic = true;
    else if (*camera != "chase")
      return error = "--camera " + *camera + ": expected chase, top or traffic", std::nullopt;
  }
  s.eye = point(eye, "--eye", error);
  s.target = point(target, "--target", error);
  s.place = point(place, "--place", error);
  // One test covers all three points; when several are malformed, the message is that of the last
  // one parsed.
  if (!error.empty()) return std::nullopt;
  if (s.eye.has_value() != s.target.has_value()) return error = "--eye and --target go together", std::nullopt;
  if (!out || out->empty()) return error = "give --out FILE.png", std::nullopt;
  s.out = *out;
  return s;
}

// A camera of its own, drawn instead of the chase camera, at `eye` looking at `target`.
void lookFrom(rv::Engine& engine, const rv::Vector3& eye, const rv::Vector3& target) {
  rv::Camera* chase = rv::Camera::main(engine);
  if (!chase) return;
  rv::GameObject& o = engine.createObject("ShotCamera");
  rv::Camera* camera = o.addComponent<rv::Camera>();
  camera->depth = chase->depth;
  camera->cullingMask = chase->cullingMask;
  camera->clearFlags = chase->clearFlags;
  camera->backgroundColor = chase->backgroundColor;
  camera->nearClipPlane = 0.5f;
  camera->fieldOfView = 55.f;
  camera->farClipPlane = 3000.f;
  o.transform().setPositionAndRotation(eye, rv::Quaternion::lookRotation(target - eye, rv::Vector3{0.f, 1.f, 0.f}));
  // Switched off last, after its depth, mask and background have been copied. It is not switched
  // on again, so this belongs after the ride.
  chase->setEnabled(false);
}

}  // namespace

int runFreeRideScreenshot(rv::CommandContext& context) {
  std::string error;
  const std::optional<Shot> shot = parse(context.args, error);
  if (!shot) {
    std::cerr << "rivora screenshot: " << error << "\n";
    return 2;
  }
  // Tested before the view is opened and the ride is run, so an output path that is refused costs
  // no simulation time. Refused arguments exit with 2, a failure while running mostly with 1.
  if (!ShotView::checkOut(shot->out)) return 2;
  std::unique_ptr<RaceView> view = ShotView::open(context.app, shot->width, shot->height);
  if (!view) return 1;
  FreeRideSim sim(context.app, shot->ride);
  if (!sim.begin()) {
    std::cerr << "rivora screenshot: the saved progress cannot be used (see the log)\n";
    return 2;
  }
  if (!sim.waitForRide()) {
    std::cerr << "rivora screenshot: the free ride never started (see the log)\n";
    return 1;
  }
  if (shot->place && SceneLoader::playerMoto) {
    // The bike put down there (facing as it was) before the ride's seconds run: to look at a corner of the map.
    rv::GameObject& bike = *SceneLoader::playerMoto;
    // Without this the bike would carry the velocity from its spawn point into the new place.
    if (auto* body = bike.getComponent<rv::Rigidbody>()) body->setVelocity({});
    bike.transform().setPosition(*shot->place);
  }
  if (shot->view > 0) {
    // As the camera key does: follow → view point 1 → … (round to the follow view past the last).
    rv::Camera* main = rv::Camera::main(context.app.engine());
    BikeCameraFreePlay* camera = main ? main->gameObject().getComponent<BikeCameraFreePlay>() : nullptr;
    // It takes the bike a few frames after the scene starts.
    for (int i = 0; i < 100 && camera && !camera->target; ++i) sim.frame();
    if (!camera || !camera->target) {
      std::cerr << "rivora screenshot: --view: the scene's camera has no bike to switch views on\n";
      return 1;
    }
    // Each call moves on one view, so --view 3 makes three calls, counted from the follow view.
    for (int i = 0; i < shot->view; ++i) camera->CameraSwitch();
  }
  sim.ride(shot->ride.seconds);
  // An explicit eye wins over --camera. If no branch applies, or there is no vehicle to stand
  // behind, the chase camera's last frame is the picture.
  if (shot->eye) {
    lookFrom(context.app.engine(), *shot->eye, *shot->target);
    sim.frame();
  } else if (shot->traffic && SceneLoader::playerMoto && TrafficController::instance) {
    const rv::Vector3 bike = SceneLoader::playerMoto->transform().position();
    const TrafficCar* nearest = nullptr;
    for (const TrafficCar* car : TrafficController::instance->cars())
      if (!nearest || rv::Vector3::distance(car->transform().position(), bike) <
                          rv::Vector3::distance(nearest->transform().position(), bike))
        nearest = car;
    if (nearest) {
      const rv::Transform& car = nearest->transform();
      // For a car at the origin heading along +z on level ground, the eye is at (0, 6, -14) and
      // looks at (0, 0, 10), about 14 degrees downwards, with the car in the foreground.
      lookFrom(context.app.engine(), car.position() - car.forward() * 14.f + rv::Vector3{0.f, 6.f, 0.f},
               car.position() + car.forward() * 10.f);
      // One more frame is run so that the new camera has drawn before the PNG is written.
      sim.frame();
    }
  } else if (shot->top && SceneLoader::playerMoto) {
    const rv::Transform& bike = SceneLoader::playerMoto->transform();
    // Only x and z of this offset are used, so the eye stays 70 m above the bike on a slope too.
    // Standing back keeps the line of sight from running parallel to the up vector given to the
    // look rotation.
    const rv::Vector3 back = bike.forward() * -40.f;
    lookFrom(context.app.engine(), bike.position() + rv::Vector3{back.x, 70.f, back.z}, bike.position());
    sim.frame();
  }
  if (!view->writePng(shot->out)) return 1;
  std::cout << "wrote " << shot->out << " (" << context.app.engine().screen().width << "x"
            << context.app.engine().screen().height << ", " << sim.rideSeconds() << " s of riding)\n";
  return 0;
}

}  // namespace rivora
