#pragma once

namespace rv {
struct CommandContext;
}

namespace rivora {

/// `rivora screenshot --freeride [--seconds S] [--bike B] [--width W --height H] [--camera chase|top]
/// [--eye X,Y,Z --target X,Y,Z] --out FILE.png`: S seconds of an autopilot free ride (default 10), then the frame
/// from the chase camera, from high above the bike, or from a camera placed at `--eye` looking at `--target`.
int runFreeRideScreenshot(rv::CommandContext& context);

}  // namespace rivora
