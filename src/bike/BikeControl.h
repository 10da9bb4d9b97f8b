#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bike/BikeEffects.h"
#include "bike/BikeInput.h"
#include "bike/TrackProgress.h"
#include "core/ExecutionOrder.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class Prefab;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace rv

namespace rivora {

class SoundBikeControl;

/// The driving model of one bike: turns the four control values of its driver's input (`steer`, `accel`, `brake`,
/// `shift`, see BikeInput) into wheel torques, brake torques and a steering angle every fixed step, with an
/// automatic gearbox, an engine rpm with a torque efficiency curve, a boost reservoir and tyre slip while braking.
/// The rigid body stays upright (its roll is frozen in the physics step and reset every frame); the lean into
/// corners and the wheelie only turn the visible body `MainBody`. Beside it: the bike's progress along the track
/// (`progress`), the way back onto the lane after a crash (LaneRecovery) and what the wheels show and sound
/// (`effects`).
///
/// It reads no input: the bike manager hands it the driver's input (`setDriverInput`) before each fixed step, so it
/// must run earlier (a lower execution priority than `executionPriority`).
///
/// Units: `speed` is `speedPerMetrePerSecond` (2.7) × the rigid body's speed in m/s and every speed threshold here
/// is in that unit; torques are N·m, rpm are revolutions per minute, angles are degrees.
class BikeControl : public rv::Behaviour<BikeControl> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::BikeControl;
  /// `speed` units per m/s of the rigid body: every bike speed and speed threshold of the game is in this unit.
  static constexpr float speedPerMetrePerSecond = 2.7f;

  /// The scene nodes of the two wheels: the visible wheels (each with a plain collider of its own, used only while
  /// crashed) and the axle nodes that show the suspension travel.
  struct ConnectWheel {
    rv::Transform* wheelFront = nullptr;
    rv::Transform* wheelBack = nullptr;
    rv::Transform* AxleFront = nullptr;
    rv::Transform* AxleBack = nullptr;
  };

  struct WheelSetting {
    float Radius = 0.3f;     ///< m
    float Weight = 1000.f;   ///< kg, the wheel collider's mass
    float Distance = 0.2f;   ///< m of suspension travel; 0.05 in free ride
  };

  struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };

  struct BikeLights {
    /// The lens-flare light nodes whose brightness follows the brake (driven once the renderer gives them flares).
    std::vector<rv::Transform*> brakeLights;
    /// Their paths below the bike's root as a template names them; resolved into `brakeLights` at creation.
    std::vector<std::string> brakeLightPaths;
  };

  struct BikeParticles {
    /// The per-wheel dust and smoke effect; null for a bike without one.
    std::shared_ptr<rv::Prefab> brakeParticlePrefab;
  };

  /// One surface the wheels can ride on, matched by the tag of the ground collider.
  struct HitGround {
    std::string tag = "street";
    bool grounded = false;    ///< throws dust even without skidding
    std::string brakeSound;   ///< tyre clip while skidding (resource path)
    std::string groundSound;  ///< tyre clip while rolling (resource path)
    rv::Color brakeColor;     ///< start colour of the wheel particles here
  };

  struct BikeSetting {
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    rv::Transform* bikerMan = nullptr;
    std::vector<rv::Transform*> cameraSwitchView;
    /// Paths below the bike's root as a template names them; resolved into `cameraSwitchView` at creation.
    std::vector<std::string> cameraSwitchViewPaths;
    rv::Transform* MainBody = nullptr;
    rv::Transform* bikeSteer = nullptr;
    float maxWheelie = 40.f;      ///< degrees
    float speedWheelie = 30.f;    ///< degrees per second at speed 50
    float slipBrake = 3.f;
    float springs = 35000.f;      ///< N/m
    float dampers = 4000.f;       ///< N·s/m
    float bikePower = 120.f;
    float shiftPower = 150.f;
    float brakePower = 8000.f;    ///< N·m
    rv::Vector3 shiftCentre{0.f, -0.6f, 0.f};  ///< centre of mass in the bike's frame, m
    float maxSteerAngle = 30.f;   ///< degrees
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500.f;
    float shiftUpRPM = 4000.f;
    float idleRPM = 700.f;
    float stiffness = 1.f;
    bool automaticGear = true;
    std::vector<float> gears{-10.f, 9.f, 6.f, 4.5f, 3.f, 2.5f};  ///< index 0 is reverse
    float LimitBackwardSpeed = 60.f;
    float LimitForwardSpeed = 220.f;
    int idSound = 0;
  };

  /// One wheel as built at creation; index 0 is the front wheel, 1 the rear.
  struct WheelComponent {
    rv::Transform* wheel = nullptr;
    rv::Transform* axle = nullptr;
    rv::WheelCollider* collider = nullptr;
    rv::Vector3 startPos;   ///< the axle's local position at creation
    float rotation = 0.f;   ///< the visible wheel's spin, degrees
    float maxSteer = 0.f;   ///< degrees
    bool drive = false;
    float pos_y = 0.f;      ///< the collider node's local height at creation, m
  };

  BikeControl() = default;
  BikeControl(const BikeControl&) = default;

  // --- configuration (serialised with the bike) ---
  BikeWheels bikeWheels;
  BikeLights bikeLights;
  BikeParticles bikeParticles;
  BikeSetting bikeSetting;

  // --- the driver's input ---
  /// Takes the input the next fixed step drives with; the one way the control values reach the model. The HUD's
  /// brake/reverse flag becomes `brake` here while the bike is in a forward gear.
  void setDriverInput(const BikeInput& input);
  /// The control values the model drives with: the input last handed over (its brake/reverse flag folded into
  /// `brake`) as the model itself has changed it since: `accel` swapped while reversing, all cleared by a crash or a
  /// recovery.
  const BikeInput& driverInput() const { return input_; }

  // --- driving state: engine and gearbox ---
  float speed = 0.f;
  int currentGear = 0;      ///< index into `bikeSetting.gears`; 0 is reverse
  bool NeutralGear = true;  ///< the manual gearbox is in neutral
  float motorRPM = 0.f;
  float wantedRPM = 0.f;
  float curTorque = 100.f;  ///< the engine's torque factor now (the race sets the AI bikes' handicaps here)
  float shiftDelay = 0.f;   ///< scene time before which no gear change is taken, s
  bool Backward = false;    ///< stopped in reverse gear: the brake control drives backwards
  float currentMaxSpeed = 0.f;
  float sandMaxSpeed = 30.f;
  std::array<float, 22> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.f,   1.f,   0.95f, 0.8f,
                                        0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
  int efficiencyTableStep = 250;  ///< rpm per table entry
  float Pitch = 0.f;              ///< engine sound pitch, and the one before
  float PitchDelay = 0.f;
  SoundBikeControl* bikeSoundControl = nullptr;  ///< the engine and tyre sound; none on a silent bike

  // --- driving state: boost ---
  float powerShift = 100.f;  ///< boost reservoir, 0..100
  bool shifmotor = false;    ///< boost available
  bool shifting = false;     ///< boost active this step

  // --- driving state: wheels, body and crash ---
  float slip = 0.f;  ///< 1 while the rear tyre grips, larger while it slides
  float w_rotate = 0.f;
  bool grounded = true;  ///< the last wheel the step looked at (the rear) touches; the driving model's own flag
  /// Whether either wheel, or both, touched the ground in the last physics step (a lifted front wheel does not
  /// count): what the rest of the game reads to know if the bike is down or in the air.
  bool onGround() const { return wheelsOnGround_ > 0; }
  bool crash = false;
  bool isDriving = false;
  float steer2 = 0.f;
  float MotorRotation = 0.f;
  float Wheelie = 0.f;
  float flipRotate = 0.f;
  rv::Quaternion SteerRotation;
  rv::Quaternion deltaRotation1;
  rv::Quaternion deltaRotation2;
  rv::Rigidbody* myRigidbody = nullptr;
  /// Indices of `wheels`.
  static constexpr int frontWheel = 0;
  static constexpr int rearWheel = 1;
  std::array<WheelComponent, 2> wheels;
  BikeEffects effects;  ///< dust, tyre sound and skid marks of the wheels

  // --- free-ride control mirrors (`accelFwd` is also read by the engine sound) ---
  float accelFwd = 0.f;
  float accelBack = 0.f;
  float steerAmount = 0.f;

  // --- race bookkeeping ---
  int hasPassedLaps = 0;
  bool willPassTerminal = false;
  bool willPassHalfWay = false;
  bool hasCompleteRace = false;
  float distance = 0.f;       ///< m ridden in the race
  float hasPassedTime = 0.f;  ///< s ridden in the race
  rv::Vector3 originPos;
  rv::Vector3 originAngle;
  int currentLoadID = 0;
  int currentMotoID = 0;
  bool isAI = false;
  bool originIsAI = false;
  rv::Vector3 hitPos;

  /// The lanes, the cursor and the count of waypoints passed; the frame step moves it on.
  TrackProgress progress;

  // --- operations ---
  /// Loads the attributes of bike `motoID` at the upgrade level of the player's current bike.
  void setMotoAttribute(int motoID, bool ai);
  /// One gear change each; ignored until `shiftDelay` has passed.
  void ShiftUp();
  void ShiftDown();
  /// A crash lets go of the controls: `steer`, `accel` and `brake` cleared; the boost request stays as it was.
  void resetControlData();
  void setAngularDrag();
  void setMassCenter();
  /// Restarts the current mode: reloads the race (or free ride) scene.
  void reset();
  /// Waits 1 s, then lets the bike drive again.
  rv::Routine DelayReset();

  /// Loads the track's three waypoint lanes into `progress` (on a drag track the bike's own lane, by
  /// `currentMotoID`) and puts its cursor on the start line. Called once per race bike after `setMotoAttribute`;
  /// loads nothing in free ride.
  void init();
  /// Puts the bike back on the lane at the previous waypoint (0.4 m above it), facing the waypoint after the one
  /// ahead, at rest in first gear with the brake held. In free ride the scene is reloaded instead.
  void resetAfterCrash();

  // --- steps of the driving model, public so that each can be checked on its own ---
  /// The automatic gearbox of the physics step (only with `automaticGear`).
  void automaticGearbox();
  /// One pass of the boost reservoir (the physics step makes two, one per wheel).
  void updateBoost(float dt);
  /// Handlebar angle and body lean of the frame step.
  void turnAndLean(float dt);
  /// The torque factor at engine speed `rpm` from `efficiencyTable`.
  float efficiencyAt(float rpm) const;
  /// The engine rpm after one step, following the drive wheel's `wheelRPM` through the gear `ratio`; a result above
  /// 5500 drops to 5200 (the rev limiter).
  static float nextMotorRPM(float motorRPM, float wheelRPM, float ratio);
  /// A wheel's steering angle: full lock `maxSteer` up to speed `maxSteerAngle`, then falling in inverse proportion
  /// to speed down to 1/`maxSteerAngle` of full lock.
  static float steerAngleFor(float steer, float maxSteer, float speed, float maxSteerAngle);
  /// The wheelie pitch after one frame: rising while the boost runs (faster at low speed), else dropping at
  /// 2.6 × `speedWheelie` degrees per second.
  static float nextWheelie(float wheelie, bool shifting, float speed, float maxWheelie, float speedWheelie, float dt);

  // --- engine callbacks ---
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onDisable() override;

 private:
  void SetWheelComponent(int index, rv::Transform* wheel, rv::Transform* axle, bool drive, float maxSteer);
  void configureWheelCollider(rv::WheelCollider& collider) const;
  void physicsWheel(int index, float dt, float& rpmSum, int& driveWheels);
  void driveWheel(int index, float eff);
  void engineSound();
  void frameBody(float dt);
  /// MainBody, whose position and heading are the bike's for the track progress; the root without one.
  rv::Transform& bodyTransform();

  BikeInput input_;
  bool ready_ = false;  // the rigid body and both wheels were found at creation
  int wheelsOnGround_ = 2;  // wheels touching the ground in the last physics step; a bike not yet stepped stands
  rv::Vector3 riddenCentre;  // the template's centre of mass, restored after a crash
};

}  // namespace rivora
