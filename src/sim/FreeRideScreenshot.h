#pragma once

namespace rv {
struct CommandContext;
}

namespace rivora {

/// `rivora screenshot --freeride [--seconds S] [--bike B] [--width W --height H] [--camera chase|top|traffic]
/// [--eye X,Y,Z --target X,Y,Z] [--place X,Y,Z] --out FILE.png`: S seconds of an autopilot free ride (default 10),
/// then the frame from the chase camera, from high above the bike, from behind the vehicle nearest the bike, or from
/// a camera placed at `--eye` looking at `--target`. `--place` first puts the bike down at a point of the map.
int runFreeRideScreenshot(rv::CommandContext& context);

}  // namespace rivora
