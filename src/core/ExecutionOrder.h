#pragma once

namespace rivora {

/// The call order of the game's components within each engine phase (fixed step, update, late update): lower runs
/// first, equal values run in the order their objects were created. Every game priority lives here, in one table,
/// because the order is what carries a value from its writer to its reader within one frame:
///
///   1. `GameController` ranks the bikes and applies the race rule, so everything after sees this frame's ranks.
///   2. `UIPlay` turns the player's input (keys, pad, touch, tilt) into the player bike's driver input.
///      A replay (`ReplayDriver`, just after it) writes the recorded driver input over it instead.
///   3. `AIControl` writes each AI bike's driver input; then `ReplayRecorder` keeps the player's as it will be
///      handed over.
///   4. `MotoManager` hands the driver input to its bike and handles the crash sequence.
///   5. `BikeControl` runs the driving model on that input.
///
/// The driver input (bike/BikeInput.h) from key to wheel, in a fixed step: the frame's input events have already
/// set the named axes and buttons (a headless autopilot moves a virtual pad at that point); `UIPlay` (2) reads them,
/// or its touch buttons and the tilt, into its control values and writes `MotoManager::playerInput`, steering
/// through the race's steering curve; `AIControl` (3) works out each AI bike's `steer`, `accel`, `isBrake`, with
/// `shift` from the boost volumes it entered in the step before; `MotoManager` (4), while the race runs and its bike
/// is not crashed, hands its bike the player's record or its AI driver's in one `BikeControl::setDriverInput`, which
/// turns the brake/reverse button into the brake flag in a forward gear; `BikeControl` (5) reads the values in its
/// fixed step (the gearbox, then the reverse swap of `accel`, then each wheel's torques and steering angle) and
/// again in the frame step that follows (lean and handlebar from `steer`). Whatever wrote the values, they reach
/// the wheels in the same fixed step; a bike whose manager hands nothing over (before the start, while crashed)
/// keeps driving with what it last had.
///   6. `BikeAnimation` poses the rider on the bike as it now stands.
///   6b. `RaceGhost` records the player's bike as the step left it and puts the ghost's bike where the kept run's
///      stood at the same step.
///   7. The cameras (`CameraLookTarget`, `SmoothFollow`, `SmoothLookat`; free ride's `BikeCameraFreePlay` instead of
///      the chase pair) follow the bike where it now is, then the minimap draws it there.
///   8. `RaceRecorder` (headless runs) samples the finished frame.
///
/// The VR ride (a scene of its own, so its numbers never meet the race's), once per rendered frame:
///   1. `VRInputController` reads the keys or the tilt into the steering ratio.
///   2. `VRCameraController` tests its triggers where the rig stands, then moves, steers and places coins and cans.
///   3. `VRGameController` shifts the world back when the rig has passed `maxPosz` (and reads the back key).
///   4. `VRAiControl` places a due wave of traffic and takes off the cars left behind; then the cars drive.
///   5. The coin and oil pools take off what is behind; the barriers slide to the rig's new z.
///
/// Components not listed run at 0, before all of these.
namespace ExecutionOrder {
inline constexpr int GameController = 50;
inline constexpr int UIPlay = 60;
inline constexpr int ReplayDriver = 70;
inline constexpr int AIControl = 80;
inline constexpr int ReplayRecorder = 85;
inline constexpr int MotoManager = 90;
inline constexpr int BikeControl = 100;
inline constexpr int BikeAnimation = 110;
inline constexpr int RaceGhost = 150;
inline constexpr int CameraLookTarget = 200;
inline constexpr int SmoothFollow = 210;
inline constexpr int BikeCameraFreePlay = 210;
inline constexpr int SmoothLookat = 220;
inline constexpr int MiniMap = 240;
inline constexpr int RaceRecorder = 1000;
inline constexpr int VRInputController = 20;
inline constexpr int VRCameraController = 30;
inline constexpr int VRGameController = 40;
inline constexpr int VRAiControl = 50;
inline constexpr int VRAiMoveControl = 60;
inline constexpr int VRPools = 70;
inline constexpr int VRRoadsideCollider = 80;
}  // namespace ExecutionOrder

}  // namespace rivora
