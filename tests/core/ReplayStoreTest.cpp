// The replay folder keeps the last twenty races and every record's replay.
#include <gtest/gtest.h>

#include <fstream>

#include "core/ReplayStore.h"
#include "platform/prefs/PrefsFiles.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// The content does not matter, since these tests go by file names. The stream is a temporary, so
// the file is closed by the end of the statement.
void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

TEST(ReplayStore, NamesRacesInOrderAndRotatesAllButTheLastTwentyAndTheRecords) {
  rv::test::TempDir save("rivora-store");
  const ReplayStore store(save.path());
  EXPECT_EQ(store.nextName(), "race-000001.rvreplay");
  std::filesystem::create_directories(store.folder());
  // nextName looks at what is in the folder, so each file must exist before the next name is asked
  // for.
  for (int i = 0; i < 25; ++i) touch(store.folder() / store.nextName());
  // Neither a temporary file nor a stranger counts as a race or moves the numbering on.
  touch(store.folder() / "race-000026.rvreplay.tmp");
  touch(store.folder() / "notes.txt");
  EXPECT_EQ(store.nextName(), "race-000026.rvreplay");
  ASSERT_EQ(store.races().size(), 25u);
  EXPECT_EQ(store.races().front(), "race-000001.rvreplay");

  // The last twenty are 6 to 25, and 2 stays as a record's, which makes 21. Gone are 1, 3, 4, 5
  // and the temporary file.
  const std::vector<std::string> deleted = store.rotate({"race-000002.rvreplay"});
  const std::vector<std::string> left = store.races();
  ASSERT_EQ(left.size(), 21u);
  EXPECT_EQ(left.front(), "race-000002.rvreplay") << "a record's replay stays";
  EXPECT_EQ(left[1], "race-000006.rvreplay");
  EXPECT_EQ(left.back(), "race-000025.rvreplay");
  EXPECT_EQ(deleted.size(), 5u) << "four old races and the leftover temporary file";
  EXPECT_TRUE(rv::PrefsFiles::exists(store.folder() / "notes.txt"));

  std::string error;
  const std::filesystem::path aside = store.setAside("race-000025.rvreplay", error);
  ASSERT_FALSE(aside.empty()) << error;
  EXPECT_NE(aside.filename().string().find(".corrupt-"), std::string::npos);
  // The file set aside no longer has a race's name, so 24 is now the last race.
  EXPECT_EQ(store.races().back(), "race-000024.rvreplay");
}

}  // namespace
}  // namespace rivora
