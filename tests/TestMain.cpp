// The test executables' main: quiet logs below warnings unless RIVORA_TEST_LOG=debug.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* level = std::getenv("RIVORA_TEST_LOG");
  rv::Log::setThreshold(level && std::strcmp(level, "debug") == 0 ? rv::LogLevel::Debug : rv::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
