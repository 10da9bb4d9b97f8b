// The test executables' main: quiet logs below warnings unless RIVORA_TEST_LOG=debug.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "platform/core/Log.h"

namespace {

// Mesa unloads its software GL driver when the last GL context goes, and the leak checker then reports the
// driver's own leftovers under "<unknown module>", which no suppression can name. Keeping the driver loaded for
// the whole run lets scripts/lsan.supp match them by its name. Where the driver is elsewhere nothing changes.
void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  const char* dirs = std::getenv("LIBGL_DRIVERS_PATH");
  for (const std::string& dir : {std::string(dirs ? dirs : ""), std::string("/usr/lib/x86_64-linux-gnu/dri"),
                                std::string("/usr/lib/aarch64-linux-gnu/dri")}) {
    if (dir.empty()) continue;
    if (dlopen((dir + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE)) return;
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepGlDriverLoaded();
  testing::InitGoogleTest(&argc, argv);
  const char* level = std::getenv("RIVORA_TEST_LOG");
  rv::Log::setThreshold(level && std::strcmp(level, "debug") == 0 ? rv::LogLevel::Debug : rv::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
