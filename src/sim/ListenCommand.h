#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora listen`: an autopilot race heard from the chase camera, mixed by OpenAL Soft's loopback device (no sound
/// card needed) and written as 16-bit stereo PCM WAV: the countdown, then the asked-for seconds of racing.
class ListenCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
