#pragma once
#include "support/TempDir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"

namespace rivora::coretest {

namespace fs = std::filesystem;

/// A fresh folder per test, removed when the test ends.
class TempDir : public rv::test::TempDir {
 public:
  TempDir() : rv::test::TempDir("rivora-core") {}
};

inline std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline fs::path fixtures() { return RIVORA_TEST_FIXTURES_DIR; }
/// The shipped content folder of the source tree.
inline fs::path shippedContent() { return fixtures().parent_path().parent_path() / "content"; }

/// Puts every static table of the game's data back to its process-start state around a test.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  static void resetAll() {
    GameData::reset();
    GlobalData::reset();
    LevelData::reset();
    MotoData::reset();
    AchievementData::reset();
  }
};

}  // namespace rivora::coretest
