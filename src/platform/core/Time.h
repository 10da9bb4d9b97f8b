#pragma once
#include <cstdint>

namespace rv {

/// The engine clock, in seconds. Scaled time stops when `timeScale` is 0; unscaled and real time go on.
/// During fixed steps `deltaTime` reads `fixedDeltaTime`, so code that runs in both phases can use one name.
struct Time {
  float deltaTime = 0.f;           ///< scaled frame time (the fixed step during fixed steps)
  float unscaledDeltaTime = 0.f;   ///< frame time before the time scale
  float fixedDeltaTime = 0.02f;    ///< length of one fixed step
  float timeScale = 1.f;           ///< 0 pauses scaled time and fixed steps
  float maximumDeltaTime = 0.3333333f;  ///< a longer frame (a hitch, a breakpoint) counts as this long
  double time = 0.0;               ///< scaled seconds since the active scene loaded
  double fixedTime = 0.0;          ///< scaled seconds of the fixed steps since the active scene loaded
  double unscaledTime = 0.0;       ///< unscaled seconds since the active scene loaded
  double realtimeSinceStartup = 0.0;  ///< unscaled seconds since the engine started (headless: sum of frame times)
  std::int64_t frameCount = 0;     ///< frames begun since start-up
  bool inFixedStep = false;        ///< true while fixed steps run
};

}  // namespace rv
