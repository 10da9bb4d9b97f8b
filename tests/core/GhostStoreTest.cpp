/*
 * Checks that ghost files load back only for their own race and only while intact, and that ghosts
 * no longer tied to a best record are taken out. Each test saves small runs into a temporary save
 * folder, then changes or lists the files on disk through the paths that fileFor and folderIn
 * give. A load answers in two parts, the run and an error text: no run with an empty error means
 * there was no ghost, and no run with a reason means a file was refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/GhostStore.h"
#include "core/RecordBook.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// Twenty poses along x, from 0 to 19, are enough to check the step count. The race time tells the
// tests which run came back, and the replay name stays unset unless the caller fills it in.
GhostRun smallRun(int track, const std::string& rule, float time) {
  GhostRun run;
  run.track = track;
  run.rule = rule;
  run.raceTime = time;
  for (int s = 0; s < 20; ++s) run.append({{static_cast<float>(s), 0.f, 0.f}, {}, {}});
  return run;
}

std::string bytesOf(const std::filesystem::path& file) {
  // Binary mode keeps the bytes exact; newline translation on some platforms would alter more than
  // the one byte a test means to change.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Track and rule together pick the file, so track 3 holds a normal-2 ghost of 80 seconds and a
// quick one of 40 side by side.
TEST(GhostStore, AKeptRunLoadsBackForItsTrackAndRuleOnly) {
  rv::test::TempDir save("rivora-ghosts");
  std::string error;
  ASSERT_TRUE(GhostStore::save(save.path(), smallRun(3, "normal-2", 80.f), error)) << error;
  ASSERT_TRUE(GhostStore::save(save.path(), smallRun(3, "quick", 40.f), error)) << error;
  std::optional<GhostRun> run = GhostStore::load(save.path(), 3, "normal-2", error);
  ASSERT_TRUE(run) << error;
  EXPECT_FLOAT_EQ(run->raceTime, 80.f);
  EXPECT_EQ(run->steps(), 20u);
  EXPECT_FALSE(GhostStore::load(save.path(), 4, "normal-2", error));
  EXPECT_TRUE(error.empty()) << "no ghost is no error: " << error;
  // A better run replaces the file; the other rule's stays.
  ASSERT_TRUE(GhostStore::save(save.path(), smallRun(3, "normal-2", 75.f), error)) << error;
  EXPECT_FLOAT_EQ(GhostStore::load(save.path(), 3, "normal-2", error)->raceTime, 75.f);
  EXPECT_FLOAT_EQ(GhostStore::load(save.path(), 3, "quick", error)->raceTime, 40.f);
  // Nothing is left of the temporary files.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(GhostStore::folderIn(save.path()))) {
    ++files;
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
  }
  // The three are the normal-2 ghost, the quick ghost and ghosts.key; the save of the 75 second
  // run replaced a file and added none.
  EXPECT_EQ(files, 3) << "two ghosts and their key";
}

TEST(GhostStore, AnEditedOrMisplacedGhostIsRefusedAndMovedAside) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer. Each gets both
    // paths because one case changes the file itself while the others work from the save folder.
    void (*spoil)(const std::filesystem::path& saveDir, const std::filesystem::path& file);
    const char* reason;
  };
  const Case cases[] = {
      {"a flipped byte",
       [](const std::filesystem::path&, const std::filesystem::path& f) {
         std::string b = bytesOf(f);
         // Flips a single bit in the middle and leaves the length as it was, so the size cannot
         // give the change away.
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
         std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
       },
       "does not authenticate"},
      {"another race's file under this name",
       [](const std::filesystem::path& dir, const std::filesystem::path& f) {
         // This file is intact and came from the same store; it is refused because it holds track
         // 5, quick, where track 2, normal-3 was asked for.
         std::filesystem::rename(GhostStore::fileFor(dir, 5, "quick"), f);
       },
       "another race"},
      {"its key gone",
       [](const std::filesystem::path& dir, const std::filesystem::path&) {
         // The ghost itself is untouched here, but without the key it can no longer be checked and
         // is refused like a damaged one.
         std::filesystem::remove(GhostStore::folderIn(dir) / "ghosts.key");
       },
       "key"},
  };
  for (const Case& c : cases) {
    rv::test::TempDir save("rivora-ghosts");
    std::string error;
    ASSERT_TRUE(GhostStore::save(save.path(), smallRun(2, "normal-3", 60.f), error)) << error;
    // The second ghost is there for the misplaced case, which moves it over the first.
    ASSERT_TRUE(GhostStore::save(save.path(), smallRun(5, "quick", 30.f), error)) << error;
    const std::filesystem::path file = GhostStore::fileFor(save.path(), 2, "normal-3");
    c.spoil(save.path(), file);
    EXPECT_FALSE(GhostStore::load(save.path(), 2, "normal-3", error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what << ": moved aside";
    int aside = 0;
    // Adds one for each name that starts with the refused ghost's file name and the corrupt mark.
    for (const auto& e : std::filesystem::directory_iterator(GhostStore::folderIn(save.path())))
      aside += e.path().filename().string().find("track2-normal-3.ghost.corrupt-") == 0;
    EXPECT_EQ(aside, 1) << c.what << ": kept, not deleted";
    // A new run is kept again.
    ASSERT_TRUE(GhostStore::save(save.path(), smallRun(2, "normal-3", 61.f), error)) << error;
    // The refused file must not block its name, and where the key was removed, saving and loading
    // must work again without the old one.
    EXPECT_TRUE(GhostStore::load(save.path(), 2, "normal-3", error)) << c.what << ": " << error;
  }
}

// After records are taken out (`rivora records --verify`), only the ghosts that are still their best record's run
// stay: a ghost never rides a run faster than every record.
TEST(GhostStore, OnlyTheGhostsOfBestRecordsStay) {
  rv::test::TempDir save("rivora-ghosts");
  // The replay name ties a ghost to its record, so it is set here for each case.
  const auto ghostOf = [](int track, const std::string& rule, const std::string& replay) {
    GhostRun run = smallRun(track, rule, 50.f);
    run.replay = replay;
    return run;
  };
  RecordBook book;
  book.tableFor(0, "normal-2").enterTime({60.0, "a", 0, 2, "", "race-000002.rvreplay"});
  book.tableFor(1, "quick").enterTime({50.0, "b", 0, 0, "", "race-000003.rvreplay"});
  // A slower second time in the same table: only the best entry, with replay 000003, can keep a
  // ghost.
  book.tableFor(1, "quick").enterTime({55.0, "c", 0, 0, "", "race-000004.rvreplay"});
  struct Case {
    GhostRun run;
    bool stays;
  };
  const Case cases[] = {
      {ghostOf(0, "normal-2", "race-000001.rvreplay"), false},  // its record was taken out; a slower one is best now
      {ghostOf(1, "quick", "race-000003.rvreplay"), true},      // the best record's run
      {ghostOf(2, "normal-3", "race-000005.rvreplay"), false},  // its table is gone
      {ghostOf(3, "quick", ""), false},                         // names no replay
  };
  std::string error;
  for (const Case& c : cases) ASSERT_TRUE(GhostStore::save(save.path(), c.run, error)) << error;
  std::ofstream(GhostStore::folderIn(save.path()) / "notes.txt") << "not a ghost";
  // The result has one entry for each ghost taken out, three of the four here.
  const std::vector<std::string> out = GhostStore::keepOnlyRecordRuns(save.path(), book);
  EXPECT_EQ(out.size(), 3u);
  for (const Case& c : cases) {
    const bool there = std::filesystem::exists(GhostStore::fileFor(save.path(), c.run.track, c.run.rule));
    EXPECT_EQ(there, c.stays) << c.run.track << " " << c.run.rule;
  }
  EXPECT_TRUE(std::filesystem::exists(GhostStore::folderIn(save.path()) / "notes.txt")) << "only ghosts are taken out";
  EXPECT_TRUE(GhostStore::keepOnlyRecordRuns(save.path() / "none", book).empty()) << "no ghost folder: nothing to do";
}

}  // namespace
}  // namespace rivora
