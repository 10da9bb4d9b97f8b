// `rivora replay` as a player runs it: a `sim --level 3 --results` race leaves a replay that reproduces the race's
// report and hashes; replays of another version or content, altered or missing ones are refused with a reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "platform/prefs/PrefsFiles.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int exit = -1;
  std::string out, err;
};

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game's executable with `args` (no shell words in them), its output kept in `dir`.
CommandRun runGame(const fs::path& dir, const std::string& args) {
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  const std::string line = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '") +
                           RIVORA_EXECUTABLE + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(line.c_str());
  CommandRun r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = fileBytes(out);
  r.err = fileBytes(err);
  return r;
}

TEST(ReplayCommandSlow, ACareerRaceReplaysToItsReportAndOtherReplaysAreRefused) {
  rv::test::TempDir save("rivora-replay-cmd"), scratch("rivora-replay-out");
  const std::string saveArg = "--save-dir '" + save.path().string() + "' ";
  const CommandRun sim = runGame(scratch.path(), saveArg + "sim --level 3 --results --json");
  ASSERT_EQ(sim.exit, 0) << sim.err;
  const nlohmann::json report = nlohmann::json::parse(sim.out);
  ASSERT_TRUE(report.contains("replayFile")) << sim.out;
  const std::string name = report["replayFile"].get<std::string>();

  const CommandRun again = runGame(scratch.path(), saveArg + "replay " + name);
  ASSERT_EQ(again.exit, 0) << again.err << again.out;
  const nlohmann::json replayed = nlohmann::json::parse(again.out);
  EXPECT_TRUE(replayed["replay"]["matches"].get<bool>());
  EXPECT_GT(replayed["replay"]["secondsCompared"].get<int>(), 60);
  for (const char* key : {"bikes", "levelTime", "fixedSteps", "completed", "simSeconds", "results", "track", "level"})
    EXPECT_EQ(replayed[key], report[key]) << key;
  // The re-run saved nothing into the player's save folder: the replays there are the one race's.
  EXPECT_EQ(ReplayStore(save.path()).races().size(), 1u);

  // Another version, other content: refused by name, never played.
  const fs::path folder = ReplayStore(save.path()).folder();
  ReplayFile::Read read = ReplayFile::read(folder / name);
  ASSERT_TRUE(read.replay) << read.error;
  struct Case {
    const char* file;
    const char* says;
    void (*change)(ReplayHeader&);
  };
  const Case cases[] = {
      {"other-version.rvreplay", "version 0.0.0-other", [](ReplayHeader& h) { h.gameVersion = "0.0.0-other"; }},
      {"other-content.rvreplay", "other content", [](ReplayHeader& h) { h.contentDigest ^= 1; }},
  };
  for (const Case& c : cases) {
    ReplayFile changed = *read.replay;
    c.change(changed.header);
    std::string error;
    ASSERT_TRUE(ReplayFile::write(folder / c.file, changed, error)) << error;
    const CommandRun refused = runGame(scratch.path(), saveArg + "replay " + c.file);
    EXPECT_EQ(refused.exit, 2) << c.file;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty()) << refused.out;
  }

  // Altered after it was sealed: refused, and moved aside like a damaged store.
  std::string bytes = fileBytes(folder / name);
  bytes[bytes.size() / 2] ^= 0x40;
  std::string error;
  ASSERT_TRUE(rv::PrefsFiles::write(folder / "altered.rvreplay", bytes, false, error));
  const CommandRun altered = runGame(scratch.path(), saveArg + "replay altered.rvreplay");
  EXPECT_EQ(altered.exit, 2);
  EXPECT_NE(altered.err.find("altered"), std::string::npos) << altered.err;
  EXPECT_NE(altered.err.find("moved aside"), std::string::npos) << altered.err;
  EXPECT_FALSE(rv::PrefsFiles::exists(folder / "altered.rvreplay"));

  const CommandRun missing = runGame(scratch.path(), saveArg + "replay race-999999.rvreplay");
  EXPECT_EQ(missing.exit, 2);
  EXPECT_FALSE(missing.err.empty());
}

}  // namespace
}  // namespace rivora
