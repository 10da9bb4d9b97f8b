#pragma once

namespace rivora {

/// The call order of the game's components within each engine phase (fixed step, update, late update): lower runs
/// first, equal values run in the order their objects were created. Every game priority lives here, in one table,
/// because the order is what carries a value from its writer to its reader within one frame:
///
///   1. `GameController` ranks the bikes and applies the race rule, so everything after sees this frame's ranks.
///   2. `UIPlay` turns the player's input (keys, pad, touch, tilt) into the player bike's driver input.
///   3. `AIControl` writes each AI bike's driver input.
///   4. `MotoManager` hands the driver input to its bike and handles the crash sequence.
///   5. `BikeControl` runs the driving model on that input.
///   6. `BikeAnimation` poses the rider on the bike as it now stands.
///   7. The cameras (`CameraLookTarget`, `SmoothFollow`, `SmoothLookat`) follow the bike where it now is, then the
///      minimap draws it there.
///   8. `RaceRecorder` (headless runs) samples the finished frame.
///
/// Components not listed run at 0, before all of these.
namespace ExecutionOrder {
inline constexpr int GameController = 50;
inline constexpr int UIPlay = 60;
inline constexpr int AIControl = 80;
inline constexpr int MotoManager = 90;
inline constexpr int BikeControl = 100;
inline constexpr int BikeAnimation = 110;
inline constexpr int CameraLookTarget = 200;
inline constexpr int SmoothFollow = 210;
inline constexpr int SmoothLookat = 220;
inline constexpr int MiniMap = 240;
inline constexpr int RaceRecorder = 1000;
}  // namespace ExecutionOrder

}  // namespace rivora
