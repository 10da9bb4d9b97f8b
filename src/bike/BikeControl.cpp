#include "bike/BikeControl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bike/LaneDriver.h"
#include "bike/LaneRecovery.h"
#include "bike/RaceStatus.h"
#include "bike/SoundBikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "loading/Loading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformPaths.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "services/ApiAds.h"

namespace rivora {

using rv::MathUtil;
using rv::Quaternion;
using rv::Vector3;

namespace {

constexpr float MAX_WANTED_RPM = 5500.f;
constexpr float REV_LIMIT = 5500.f;
constexpr float REV_LIMIT_DROP = 5200.f;
// N·m on both wheels with the throttle closed: 0.2 to 0.3 g of slowing, well short of any bike's brakes.
constexpr float ENGINE_BRAKE_TORQUE = 500.f;
// The brake control's part of brakePower, shared between the wheels by the load each carries so that neither locks
// before the other. The templates' masses are set for it: they stop in the bike table's brake distances.
constexpr float BRAKE_CONTROL_SHARE = 0.75f;
constexpr float TOP_SPEED_BRAKE_TORQUE = 5000.f;
constexpr float AIRBORNE_PUSH = 10000.f;       // N down, per wheel in the air, while neither touches ground
constexpr float GROUNDED_ANGULAR_DRAG = 10.f;
constexpr float AIRBORNE_ANGULAR_DRAG = 1.f;
constexpr float RECOVERY_BRAKE_TORQUE = 16000.f;  // N·m on both wheels of a bike just put back

// Wheel `index`'s part of the load both wheels carried in the last step; half when neither touched the ground.
float loadShare(const std::array<BikeControl::WheelComponent, 2>& wheels, int index) {
  std::array<float, 2> load{};
  for (std::size_t i = 0; i < load.size(); ++i) {
    rv::WheelHit hit;
    if (wheels[i].collider && wheels[i].collider->getGroundHit(hit)) load[i] = std::max(hit.force, 0.f);
  }
  const float sum = load[0] + load[1];
  return sum > 0.f ? load[static_cast<std::size_t>(index)] / sum : 0.5f;
}

// The scene is free ride: no lanes, no track progress, a recovery reloads the scene. No race, no free ride.
bool inFreeRide() { return RaceStatus::current && RaceStatus::current->freeRide(); }

// Starts the scene again through the loading scene, after an interstitial advert.
void restartScene(rv::Engine& engine, const std::string& scene) {
  ApiAds::ShowInterstitialAds();
  Loading::loadLevel(engine, scene);
}

// Node lists that templates give as paths below the bike's root; an empty list keeps what the bike has.
void resolvePaths(const rv::Transform& root, const std::vector<std::string>& paths, std::vector<rv::Transform*>& out,
                  const char* field) {
  if (paths.empty()) return;
  out = rv::resolveTransformPaths(
      paths, [&root](std::string_view p) { return root.find(p); },
      [&root, field](const std::string& p) {
        rv::Log::error("BikeControl on \"", root.gameObject().name(), "\": ", field, " names \"", p,
                       "\", which is not below the bike; left out");
      });
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Creation and first enable

void BikeControl::awake() {
  if (bikeSetting.automaticGear) NeutralGear = false;
  myRigidbody = gameObject().getComponent<rv::Rigidbody>();
  riddenCentre = bikeSetting.shiftCentre;
  if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation();
  if (inFreeRide()) bikeWheels.setting.Distance = 0.05f;

  resolvePaths(transform(), bikeLights.brakeLightPaths, bikeLights.brakeLights, "brakeLights");
  resolvePaths(transform(), bikeSetting.cameraSwitchViewPaths, bikeSetting.cameraSwitchView, "cameraSwitchView");

  if (bikeSetting.gears.size() < 2) {
    rv::Log::error("BikeControl on \"", gameObject().name(), "\": gears needs a reverse ratio and at least one "
                   "forward gear; the default ratios are used");
    bikeSetting.gears = BikeSetting{}.gears;
  }
  const ConnectWheel& nodes = bikeWheels.wheels;
  if (!myRigidbody || !nodes.wheelFront || !nodes.wheelBack) {
    rv::Log::error("BikeControl on \"", gameObject().name(), "\": ",
                   !myRigidbody ? "no Rigidbody on the bike" : "wheelFront and wheelBack must both be set",
                   "; the bike will not drive");
    return;
  }
  if (!bikeSetting.MainBody)
    rv::Log::error("BikeControl on \"", gameObject().name(), "\": MainBody is not set; the body will not lean");

  SetWheelComponent(frontWheel, nodes.wheelFront, nodes.AxleFront, false, bikeSetting.maxSteerAngle);
  SetWheelComponent(rearWheel, nodes.wheelBack, nodes.AxleBack, true, 0.f);
  for (WheelComponent& w : wheels) {
    rv::Transform& t = w.collider->transform();
    t.setLocalPosition({0.f, t.localPosition().y, t.localPosition().z});  // on the bike's centre line
    configureWheelCollider(*w.collider);
  }
  ready_ = true;
}

void BikeControl::SetWheelComponent(int index, rv::Transform* wheel, rv::Transform* axle, bool drive,
                                    float maxSteer) {
  // The collider node sits where the visible wheel is, turned with the bike, and takes the bike's layer so that
  // its ray sees what the bike collides with.
  rv::GameObject& node = engine().createObject(wheel->gameObject().name() + "WheelCollider", &transform());
  node.setLayer(gameObject().layer());
  node.transform().setPositionAndRotation(wheel->position(), transform().rotation());
  WheelComponent& w = wheels[index];
  w.wheel = wheel;
  w.axle = axle;
  w.collider = node.addComponent<rv::WheelCollider>();
  w.drive = drive;
  w.maxSteer = maxSteer;
  w.pos_y = node.transform().localPosition().y;
  w.startPos = axle ? axle->localPosition() : Vector3{};
  w.rotation = 0.f;
}

void BikeControl::configureWheelCollider(rv::WheelCollider& c) const {
  const WheelSetting& s = bikeWheels.setting;
  c.setSuspensionDistance(s.Distance);
  rv::JointSpring spring = c.suspensionSpring();
  spring.spring = bikeSetting.springs;
  spring.damper = bikeSetting.dampers;
  c.setSuspensionSpring(spring);
  c.setRadius(s.Radius);
  c.setMass(s.Weight);
  rv::WheelFrictionCurve fwd = c.forwardFriction();
  fwd.asymptoteValue = 0.5f;
  fwd.extremumSlip = 0.4f;
  fwd.asymptoteSlip = 0.8f;
  fwd.stiffness = bikeSetting.stiffness;
  c.setForwardFriction(fwd);
  rv::WheelFrictionCurve side = c.sidewaysFriction();
  side.asymptoteValue = 0.75f;
  side.extremumSlip = 0.2f;
  side.asymptoteSlip = 0.5f;
  side.stiffness = bikeSetting.stiffness;
  c.setSidewaysFriction(side);
}

void BikeControl::start() {
  setAngularDrag();
  hasPassedLaps = 0;
  willPassTerminal = false;
  willPassHalfWay = true;
  progress.isWrongDirection = false;
  originPos = transform().position();
  originAngle = transform().eulerAngles();
  isDriving = ready_;
}

// ---------------------------------------------------------------------------------------------------------------
// Operations

void BikeControl::setMotoAttribute(int motoID, bool ai) {
  const int player = GlobalData::currentPlayerMotoID;
  int levelID = 1;
  if (player >= 0 && player < static_cast<int>(GameData::motoLevel.size()))
    levelID = GameData::motoLevel[static_cast<std::size_t>(player)];
  else
    rv::Log::error("BikeControl: the player's bike ", player, " has no upgrade level; level 1 is used");
  bikeSetting.bikePower = MotoData::getCurrentMotoValue(motoID, 0, levelID);
  bikeSetting.brakePower = MotoData::getCurrentMotoValue(motoID, 4, levelID) * 18.f;
  bikeSetting.LimitForwardSpeed = MotoData::getCurrentMotoValue(motoID, 2, levelID);
  currentMaxSpeed = bikeSetting.LimitForwardSpeed;
  bikeSetting.maxSteerAngle = 30.f;
  bikeSetting.maxTurn = 2.f;
  sandMaxSpeed = 30.f;
  if (!bikeSoundControl) bikeSoundControl = gameObject().getComponent<SoundBikeControl>();
  if (SoundBikeControl* sound = bikeSoundControl) {
    sound->Init(ai);
    for (const HitGround& g : bikeSetting.hitGround) {
      sound->preloadWheelClip(g.brakeSound);
      sound->preloadWheelClip(g.groundSound);
    }
    sound->isAudioOn = GameData::isSoundOn;
    sound->SetSoundBikeNormalOff(*this, bikeSetting.idSound);
  }
  if (ai) {
    bikeSetting.maxSteerAngle = 35.f;
    sandMaxSpeed = currentMaxSpeed - 30.f;
  }
  rv::Log::debug("isAi ", ai ? "True" : "False", " Moto Data\nSpeed= ", currentMaxSpeed, "\nBrake=",
                 bikeSetting.brakePower, "\nEngine=", bikeSetting.bikePower, "\nMaxSpeed=", currentMaxSpeed,
                 "\nID=", motoID);
}

void BikeControl::ShiftUp() {
  const float now = static_cast<float>(time().time);
  const int last = static_cast<int>(bikeSetting.gears.size()) - 1;
  if (now < shiftDelay || currentGear >= last) return;
  if (bikeSoundControl) bikeSoundControl->PlaySwitchGear();
  if (bikeSetting.automaticGear || currentGear != 0) {
    ++currentGear;
  } else if (NeutralGear) {  // manual, neutral → first
    currentGear = 1;
    NeutralGear = false;
  } else {  // manual, reverse → neutral
    NeutralGear = true;
  }
  shiftDelay = now + 1.f;
}

void BikeControl::ShiftDown() {
  const float now = static_cast<float>(time().time);
  if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  if (bikeSoundControl) bikeSoundControl->PlaySwitchGear();
  if (bikeSetting.automaticGear) {
    --currentGear;
  } else if (currentGear == 0) {  // manual, neutral → reverse
    NeutralGear = false;
  } else if (currentGear >= 2) {
    --currentGear;
  } else if (!NeutralGear) {  // manual, first → neutral
    currentGear = 0;
    NeutralGear = true;
  }
  shiftDelay = now + 0.1f;
}

void BikeControl::setDriverInput(const BikeInput& input) {
  input_ = input;
  input_.brake = input.brake || (input.brakeInForwardGear && currentGear > 0);
  input_.brakeInForwardGear = false;
}

void BikeControl::resetControlData() {
  input_.steer = 0.f;
  input_.accel = 0.f;
  input_.brake = false;
}

void BikeControl::setAngularDrag() {
  if (myRigidbody) myRigidbody->setAngularDrag(crash ? 0.f : GROUNDED_ANGULAR_DRAG);
}

void BikeControl::setMassCenter() {
  // While crashed the body tips over easily; otherwise the physics step applies shiftCentre, back at the
  // template's own value (our bikes' origin is on the ground, so a fixed centre would sit under the road).
  if (crash) {
    if (myRigidbody) myRigidbody->setCenterOfMass({0.f, 0.5f, 0.f});
  } else {
    bikeSetting.shiftCentre = riddenCentre;
  }
}

void BikeControl::reset() { restartScene(engine(), inFreeRide() ? "FreePlayScene" : "Racing"); }

rv::Routine BikeControl::DelayReset() {
  co_await rv::waitSeconds(1.f);
  isDriving = true;
}

// ---------------------------------------------------------------------------------------------------------------
// The track: lanes, and the way back onto them

rv::Transform& BikeControl::bodyTransform() { return bikeSetting.MainBody ? *bikeSetting.MainBody : transform(); }

void BikeControl::init() {
  if (!inFreeRide()) {
    progress.loadLanes(engine().hasResources() ? &engine().resources() : nullptr, GlobalData::currentTrackID,
                       currentMotoID, "BikeControl on \"" + gameObject().name() + "\"");
  }
  progress.toStartLine();
  hasCompleteRace = false;
  originIsAI = isAI;
  progress.thisAi = gameObject().getComponent<LaneDriver>();
}

void BikeControl::resetAfterCrash() {
  if (inFreeRide()) {  // no lane to go back to: the ride starts again
    restartScene(engine(), "FreePlayScene");
    return;
  }
  Vector3 position, lookTarget;
  if (progress.crashLanding(position, lookTarget)) {
    LaneRecovery::setDown(transform(), myRigidbody, position, lookTarget);
  } else {
    rv::Log::error("BikeControl on \"", gameObject().name(), "\": no waypoint lane to put the bike back on; it is "
                   "stopped where it is");
    LaneRecovery::stop(myRigidbody);
  }
  curTorque = 0.f;
  input_.steer = 0.f;
  currentGear = 1;
  input_.brake = true;
  speed = 0.f;
  steer2 = 0.f;
  input_.accel = 0.f;
  motorRPM = 0.f;
  wantedRPM = 0.f;
  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    w.collider->setMotorTorque(0.f);
    w.collider->setBrakeTorque(RECOVERY_BRAKE_TORQUE);
  }
  if (myRigidbody) myRigidbody->setCenterOfMass({0.f, -0.25f, 0.f});
}

// ---------------------------------------------------------------------------------------------------------------
// Pieces of the driving model

void BikeControl::automaticGearbox() {
  if (currentGear == 0 && input_.accel > 0.f) {
    if (speed < 5.f) ShiftUp();
  } else if (currentGear == 1 && input_.accel < 0.f) {
    if (speed < 1.f) ShiftDown();
  } else if (motorRPM > bikeSetting.shiftUpRPM && input_.accel > 0.f && speed > 10.f && !input_.brake) {
    ShiftUp();
  } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

void BikeControl::updateBoost(float dt) {
  if (input_.shift && currentGear >= 2 && speed > 50.f && shifmotor) {
    shifting = true;
    if (powerShift == 0.f) shifmotor = false;  // empty: unavailable until refilled above 20
    powerShift = MathUtil::moveTowards(powerShift, 0.f, dt * 10.f);
    curTorque = powerShift > 0.f ? bikeSetting.shiftPower : bikeSetting.bikePower;
  } else {
    shifting = false;
    if (powerShift > 20.f) shifmotor = true;
    powerShift = MathUtil::moveTowards(powerShift, 100.f, dt * 5.f);
    curTorque = bikeSetting.bikePower;
  }
}

void BikeControl::turnAndLean(float dt) {
  steer2 = MathUtil::lerpAngle(steer2, -input_.steer * bikeSetting.maxSteerAngle, dt * 10.f);
  // The lean grows with speed and is full only from speed 100.
  const float lean = steer2 * bikeSetting.maxTurn * MathUtil::clamp(speed / 100.f, 0.f, 1.f);
  MotorRotation = MathUtil::lerpAngle(MotorRotation, lean, dt * 5.f);
}

float BikeControl::efficiencyAt(float rpm) const {
  const int last = static_cast<int>(efficiencyTable.size()) - 1;
  const int index = MathUtil::clamp(static_cast<int>(rpm / static_cast<float>(efficiencyTableStep)), 0, last);
  return efficiencyTable[static_cast<std::size_t>(index)];
}

float BikeControl::nextMotorRPM(float motorRPM, float wheelRPM, float ratio) {
  const float rpm = motorRPM * 0.95f + std::fabs(wheelRPM * ratio) * 0.05f;
  return rpm > REV_LIMIT ? REV_LIMIT_DROP : rpm;
}

float BikeControl::steerAngleFor(float steer, float maxSteer, float speed, float maxSteerAngle) {
  return steer * (maxSteer / MathUtil::clamp(speed / maxSteerAngle, 1.f, maxSteerAngle));
}

float BikeControl::nextWheelie(float wheelie, bool shifting, float speed, float maxWheelie, float speedWheelie,
                               float dt) {
  // The clamp comes first, so the pitch may pass maxWheelie by one frame's rise.
  wheelie = MathUtil::clamp(wheelie, 0.f, maxWheelie);
  if (shifting) {
    // Boost only runs above speed 50; a bike stopped by a recovery in the same frame does not rise.
    if (speed > 0.f) wheelie += speedWheelie * dt / (speed / 50.f);
    return wheelie;
  }
  return MathUtil::moveTowards(wheelie, 0.f, speedWheelie * 2.f * dt * 1.3f);
}

// ---------------------------------------------------------------------------------------------------------------
// The physics step

void BikeControl::fixedUpdate() {
  if (!isDriving || !ready_) return;
  const float dt = time().fixedDeltaTime;
  BikeSetting& s = bikeSetting;

  speed = speedPerMetrePerSecond * myRigidbody->velocity().magnitude();

  // Upright unless crashed: the roll is drawn on MainBody, never on the body.
  if (crash) {
    myRigidbody->setConstraints(rv::RigidbodyConstraints::None);
    myRigidbody->setCenterOfMass({0.f, 0.f, 0.f});
  } else {
    myRigidbody->setConstraints(rv::RigidbodyConstraints::FreezeRotationZ);
    myRigidbody->setCenterOfMass(s.shiftCentre);
  }

  // Brake lights glow while braking or standing.
  BikeEffects::driveBrakeLights(bikeLights.brakeLights, input_.accel < 0.f || speed < 1.f ? 0.7f : 0.f);

  if (s.automaticGear) automaticGearbox();

  // Once stopped in gear 0 the brake control drives backwards and the throttle brakes (below speed 100 with the
  // default reverse ratio).
  if (speed < 1.f) Backward = true;
  if (currentGear != 0) Backward = false;
  if (currentGear == 0 && Backward && speed < s.gears[0] * -10.f) input_.accel = -input_.accel;

  wantedRPM = input_.accel * MAX_WANTED_RPM * 0.1f + wantedRPM * 0.9f;

  // Front then rear: the shared values (slip, boost, grounded) are updated twice per step.
  float rpmSum = 0.f;
  int driveWheels = 0;
  wheelsOnGround_ = 0;
  for (int i = 0; i < 2; ++i) physicsWheel(i, dt, rpmSum, driveWheels);

  const float avg = driveWheels > 1 ? rpmSum / static_cast<float>(driveWheels) : rpmSum;
  motorRPM = nextMotorRPM(motorRPM, avg, s.gears[static_cast<std::size_t>(currentGear)]);

  const float eff = efficiencyAt(motorRPM);

  for (int i = 0; i < 2; ++i) driveWheel(i, eff);

  engineSound();
}

void BikeControl::physicsWheel(int index, float dt, float& rpmSum, int& driveWheels) {
  WheelComponent& w = wheels[static_cast<std::size_t>(index)];
  rv::WheelCollider& col = *w.collider;
  const BikeSetting& s = bikeSetting;
  const bool rear = index == rearWheel;

  if (w.drive) {
    if (NeutralGear) {
      rpmSum += s.idleRPM * 2.f * input_.accel;
    } else if (input_.brake && currentGear < 2) {
      // Burnout: the engine revs against the held brake and the centre of mass rocks back and forth.
      rpmSum += input_.accel * s.idleRPM;
      if (rpmSum > 1.f)
        bikeSetting.shiftCentre.z =
            MathUtil::pingPong(static_cast<float>(time().time) * input_.accel * 10.f, 0.5f) - 0.25f;
      else
        bikeSetting.shiftCentre.z = 0.f;
    } else {
      rpmSum += col.rpm();
    }
    ++driveWheels;
  }

  // Crashed bikes roll on the visible wheels' own colliders.
  col.setEnabled(!crash);
  if (rv::Collider* plain = w.wheel->gameObject().getComponent<rv::Collider>()) plain->setEnabled(crash);

  if (!input_.brake && input_.accel >= 0.f) {
    col.setBrakeTorque(input_.accel == 0.f ? ENGINE_BRAKE_TORQUE : 0.f);
    slip = MathUtil::lerp(slip, 1.f, 0.02f);
    w_rotate = w.rotation;
  } else if (input_.accel < 0.f || (input_.brake && rear)) {
    if (input_.brake && input_.accel > 0.f)
      slip = MathUtil::lerp(slip, s.slipBrake, input_.accel * 0.01f);
    else
      slip = MathUtil::lerp(slip, 1.f, speed > 1.f ? 0.002f : 0.02f);
    wantedRPM = 0.f;
    // The brake button holds the rear wheel with the whole brakePower.
    col.setBrakeTorque(input_.brake && rear ? s.brakePower
                                            : s.brakePower * BRAKE_CONTROL_SHARE * loadShare(wheels, index));
    w.rotation = w_rotate;  // the visible wheel locks
  }

  // The rear tyre loses grip as it slides.
  if (rear) {
    rv::WheelFrictionCurve fwd = col.forwardFriction();
    fwd.stiffness = s.stiffness / slip;
    col.setForwardFriction(fwd);
    rv::WheelFrictionCurve side = col.sidewaysFriction();
    side.stiffness = s.stiffness / slip;
    col.setSidewaysFriction(side);
  }

  updateBoost(dt);

  w.rotation = MathUtil::repeat(w.rotation + dt * col.rpm() * 360.f / 60.f, 360.f);
  w.wheel->setLocalRotation(Quaternion::euler(w.rotation, 0.f, 0.f));

  // A lifted front wheel never counts as touching the ground.
  rv::WheelHit hit;
  const bool contact = col.getGroundHit(hit) && (rear || Wheelie == 0.f);
  float axleY = w.axle ? w.axle->localPosition().y : 0.f;
  if (contact) {
    static const std::string untagged;
    const std::string& groundTag = hit.collider ? hit.collider->gameObject().tag() : untagged;
    // On sand and grass the drive torque restarts from zero every step above sandMaxSpeed.
    if (speed > 1.f && (groundTag == "Sand" || groundTag == "Grass") && speed > sandMaxSpeed) col.setMotorTorque(0.f);
    if (bikeParticles.brakeParticlePrefab) effects.onGround(*this, index, groundTag, hit.sidewaysSlip, dt);
    if (w.axle) {
      const float d = Vector3::dot(w.wheel->position() - hit.point, transform().up());
      axleY = MathUtil::clamp(axleY - (d - col.radius()), w.startPos.y - bikeWheels.setting.Distance,
                              w.startPos.y + bikeWheels.setting.Distance);
    }
    myRigidbody->setAngularDrag(crash ? 0.f : GROUNDED_ANGULAR_DRAG);
    grounded = true;
    ++wheelsOnGround_;
    BikeEffects::setSkidMarks(&col, true);
  } else {
    grounded = false;
    BikeEffects::setSkidMarks(&col, false);
    effects.offGround(index);
    axleY = w.startPos.y - bikeWheels.setting.Distance;
    if (!wheels[frontWheel].collider->isGrounded() && !wheels[rearWheel].collider->isGrounded()) {
      // In the air: tip forward less and come down faster.
      myRigidbody->setCenterOfMass({0.f, 0.2f, 0.f});
      myRigidbody->setAngularDrag(AIRBORNE_ANGULAR_DRAG);
      myRigidbody->addForce({0.f, -AIRBORNE_PUSH, 0.f});
    }
  }

  // The visible axle shows the suspension travel.
  if (w.axle) {
    const Vector3 p = w.axle->localPosition();
    w.axle->setLocalPosition({p.x, axleY, p.z});
  }
}

void BikeControl::driveWheel(int index, float eff) {
  WheelComponent& w = wheels[static_cast<std::size_t>(index)];
  rv::WheelCollider& col = *w.collider;
  const BikeSetting& s = bikeSetting;
  if (w.drive) {
    if (std::fabs(col.rpm()) > std::fabs(wantedRPM)) {
      col.setMotorTorque(0.f);
    } else if (input_.brake || input_.accel == 0.f || NeutralGear) {
      col.setMotorTorque(0.f);
    } else if (speed < currentMaxSpeed && currentGear >= 0) {
      // Builds up over the steps towards ten times one step's torque.
      col.setMotorTorque(curTorque * s.gears[static_cast<std::size_t>(currentGear)] * eff + col.motorTorque() * 0.9f);
    } else {
      col.setMotorTorque(0.f);
      col.setBrakeTorque(TOP_SPEED_BRAKE_TORQUE);
    }
  }
  col.setSteerAngle(steerAngleFor(input_.steer, w.maxSteer, speed, s.maxSteerAngle));
}

void BikeControl::engineSound() {
  const BikeSetting& s = bikeSetting;
  Pitch = MathUtil::clamp((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1.f, 10.f);
  int mode = 1;  // idle
  if (Pitch != 1.f && currentGear != 0) {
    mode = (Pitch > PitchDelay || input_.accel > 0.f) && !input_.shift ? 2 : 3;  // pulling : coasting
    PitchDelay = Pitch;
  }
  if (bikeSoundControl) bikeSoundControl->SetSoundControl(mode, Pitch);
}

// ---------------------------------------------------------------------------------------------------------------
// The frame step

void BikeControl::update() {
  if (!isDriving || !ready_) return;
  const float dt = time().deltaTime;
  turnAndLean(dt);
  if (bikeSetting.bikeSteer)
    bikeSetting.bikeSteer->setLocalRotation(SteerRotation *
                                            Quaternion::euler(0.f, wheels[frontWheel].collider->steerAngle(), 0.f));
  const RaceStatus* race = RaceStatus::current;
  if (race && race->raceStarted() && !hasCompleteRace && !race->raceComplete() && !crash) {
    hasPassedTime += dt;
    distance += myRigidbody->velocity().magnitude() * dt;
  }
  frameBody(dt);
  if (!inFreeRide()) {
    rv::Transform& body = bodyTransform();
    progress.getTarget(body.position(), currentGear, isAI);
    if (!isAI) progress.isWrongDirection = progress.recogniseDirection(body.forward());
  }
}

// The bike manager switches a crashed bike's controller off in the frame of the crash, before `frameBody` has
// put the visible body back on the frame: do it here, or it lies pitched and leaned apart from its wheels.
void BikeControl::onDisable() {
  if (!crash) return;
  if (bikeSetting.MainBody) bikeSetting.MainBody->setLocalRotation(Quaternion::identity());
  Wheelie = 0.f;
}

void BikeControl::frameBody(float dt) {
  const BikeSetting& s = bikeSetting;
  if (crash) {
    if (s.MainBody) s.MainBody->setLocalRotation(Quaternion::identity());
    Wheelie = 0.f;
    return;
  }
  const float roll = transform().rotation().eulerRoll();
  flipRotate = roll > 90.f && roll < 270.f ? 180.f : 0.f;  // more than 90° over: settle upside down
  Wheelie = nextWheelie(Wheelie, shifting, speed, s.maxWheelie, s.speedWheelie, dt);
  const float localRoll = transform().localRotation().eulerRoll();
  deltaRotation1 = Quaternion::euler(-Wheelie, 0.f, MotorRotation + (flipRotate - localRoll));
  deltaRotation2 = Quaternion::euler(0.f, 0.f, flipRotate - localRoll);
  myRigidbody->moveRotation(transform().rotation() * deltaRotation2);
  if (s.MainBody) s.MainBody->setLocalRotation(deltaRotation1);
}

}  // namespace rivora
