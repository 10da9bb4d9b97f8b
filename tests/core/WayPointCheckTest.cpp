/*
 * Checks that waypoint files are accepted or refused with the right line, from one text up to a
 * whole folder. The first test hands texts straight to checkFile. The folder tests write lanes
 * into a temporary AIWayPoints folder, made afresh for each test, and pass its parent to
 * checkFolder, which returns one report for each waypoint file it finds. The last test runs the
 * same check over the fixture lanes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/WayPointCheck.h"

namespace rivora {
namespace {

namespace fs = std::filesystem;

TEST(WayPointCheckTest, FileRules) {
  const struct {
    const char* text;
    int problemLine;  // -1: none
    int points;
  } cases[] = {
      {"2\n0,0,0\n1,0,0,80\n", -1, 2},
      {"2\r\n0,0,0\r\n\r\n1,0,0\r\n", -1, 2},
      {"3\n0,0,0\n1,0,0\n", 1, 2},
      {"1\n0,0,0\n1,0,0\n", 1, 2},
      {"2\n0,0,0\n1,0\n", 3, 1},
      {"2\n0,0,0\n1,0,0,fast\n", 3, 1},
      {"2\n0,0,0\n1, 0,0\n", 3, 1},
      {"two\n0,0,0\n", 1, 1},
      {"", 0, 0},
      {"3\n0,0,0\n0,0,0\n5,0,0\n", 3, 2},
      {"3\n0,0,0\n5,0,0\n0,0,0\n", 4, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no case expects, so a checkFile that never sets the count fails even for
    // the empty text, where 0 is right.
    int points = -1;
    const ContentReport r = WayPointCheck::checkFile(c.text, "f", points);
    EXPECT_EQ(points, c.points);
    if (c.problemLine < 0) {
      EXPECT_TRUE(r.ok()) << r.describe();
    } else {
      // Exactly one problem: a bad point line must not bring a second complaint about the count
      // that no longer fits.
      ASSERT_EQ(r.problems.size(), 1u) << r.describe();
      EXPECT_EQ(r.problems[0].line, c.problemLine);
    }
  }
}

class WayPointFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in the string it is given, so the pattern has to be a writable
    // string and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "rivora-wp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "AIWayPoints");
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends just as the test spells them.
    std::ofstream(root / "AIWayPoints" / name, std::ios::binary) << text;
  }
  fs::path root;
};

TEST_F(WayPointFolderTest, TheLanesOfACircuitMustHaveTheSamePointCount) {
  write("MWayPoints.txt", "2\n0,0,0\n1,0,0\n");
  write("LWayPoints.txt", "2\n0,0,1\n1,0,1\n");
  write("RWayPoints.txt", "3\n0,0,2\n1,0,2\n2,0,2\n");
  // The two drag lanes have one and two points and must both pass: the equal count is asked only
  // of the circuit's lanes. notes.md gets no report, so six files give five.
  write("DragWayPoint_1.txt", "1\n0,0,0\n");
  write("DragWayPoint_2.txt", "2\n0,0,0\n1,0,0\n");
  write("notes.md", "not a waypoint file");
  const std::vector<ContentReport> reports = WayPointCheck::checkFolder(root);
  ASSERT_EQ(reports.size(), 5u);
  for (const ContentReport& r : reports) {
    SCOPED_TRACE(r.describe());
    EXPECT_EQ(r.ok(), r.file.find("RWayPoints") == std::string::npos) << "only the odd lane is reported";
  }
}

// What the game rides is the cooked copy: it is checked too, and it decides the lane counts of its circuit. Entries
// that are no files (a FIFO, which would block a read for ever, a loop of links) are reported and skipped.
TEST_F(WayPointFolderTest, TheCookedLanesAreCheckedAndOddEntriesSkipped) {
  write("MWayPoints.txt", "2\n0,0,0\n1,0,0\n");
  write("LWayPoints.txt", "2\n0,0,1\n1,0,1\n");
  const fs::path cooked = root / "cooked";
  fs::create_directories(cooked / "AIWayPoints");
  // The third lane exists only in the cooked folder. It announces three points, but the last
  // repeats the one before; the two that remain match the other lanes, so the repeat is its only
  // problem.
  std::ofstream(cooked / "AIWayPoints/RWayPoints.txt", std::ios::binary) << "3\n0,0,2\n1,0,2\n1,0,2\n";
  ASSERT_EQ(::mkfifo((root / "AIWayPoints/DragWayPoint_1.txt").c_str(), 0600), 0);
  // The target is relative to the link's own folder, so the link points at itself and can never be
  // resolved.
  fs::create_symlink("DragWayPoint_2.txt", root / "AIWayPoints/DragWayPoint_2.txt");
  const std::vector<ContentReport> reports = WayPointCheck::checkFolder(root, cooked);
  std::string all;
  for (const ContentReport& r : reports) all += r.describe();
  ASSERT_EQ(reports.size(), 5u) << all;
  const struct {
    const char* file;
    const char* problem;  // "" for a file without one
  } expected[] = {
      {"AIWayPoints/LWayPoints.txt", ""},
      {"AIWayPoints/MWayPoints.txt", ""},
      {"AIWayPoints/DragWayPoint_1.txt", "is not a regular file"},
      {"AIWayPoints/DragWayPoint_2.txt", "loop of symbolic links"},
      {"cooked/AIWayPoints/RWayPoints.txt", ":4: the point repeats the one on line 3"},
  };
  for (const auto& e : expected) {
    const std::string file = (root / e.file).string();
    // Reports are found by path, so the test does not depend on the order in which checkFolder
    // returns them.
    const auto r = std::find_if(reports.begin(), reports.end(), [&](const ContentReport& r) { return r.file == file; });
    ASSERT_NE(r, reports.end()) << e.file << "\n" << all;
    if (*e.problem == 0) {
      EXPECT_TRUE(r->ok()) << all;
    } else {
      EXPECT_EQ(r->problems.size(), 1u) << all;
      EXPECT_NE(r->describe().find(e.problem), std::string::npos) << all;
    }
  }
}

TEST(WayPointCheckFolder, AbsentFolderAndTheFixtureLanes) {
  // A folder that does not exist gives no reports at all, not a failing one.
  EXPECT_TRUE(WayPointCheck::checkFolder(fs::path(RIVORA_TEST_FIXTURES_DIR) / "no-such-folder").empty());
  const std::vector<ContentReport> fixture =
      WayPointCheck::checkFolder(fs::path(RIVORA_TEST_FIXTURES_DIR) / "gamedata/waypoints");
  // The count is asserted first, since the loop would pass without checking anything if the
  // fixture folder were not found.
  ASSERT_EQ(fixture.size(), 3u);
  for (const ContentReport& r : fixture) EXPECT_TRUE(r.ok()) << r.describe();
}

}  // namespace
}  // namespace rivora
