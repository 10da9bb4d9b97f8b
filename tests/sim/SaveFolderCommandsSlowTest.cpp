// The rivora executable on one save folder, started as a shell would: games started together lose nothing, and a
// folder, key or output that cannot be used stops a command at once with exit 2. Each race is a career level-1
// race, a fraction of a second of work; "slow" because it starts real processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/prefs/SaveFolderLock.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this; start passes it on so that the games inherit the
// test's environment.
extern char** environ;

namespace rivora {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 if the process could not be started or waited for.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Read as binary so that snapshots compare exact bytes; a file that cannot be opened gives an
// empty string.
std::string contentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Starts `rivora args...` with its standard output going to `out` (a file made for it, or a device such as
/// /dev/full) and its errors to `err`; returns the pid.
pid_t start(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  std::vector<std::string> words{RIVORA_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into the strings of words, so words must be complete before this loop and
  // stay unchanged until the spawn. No shell is involved: an argument with a space in it arrives
  // as one argument.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens both files itself, emptying what an earlier run wrote there.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn returns the error number itself; on failure the pid becomes -1, which finish turns
  // into an exit code of -1.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(failed, 0) << RIVORA_EXECUTABLE;
  return failed ? -1 : pid;
}

// Blocks until the process ends, and can be called once for each pid. A process killed by a signal
// gives 128 plus the signal's number, as a shell reports it: signal 11 gives 139, which no test
// here takes for a refusal's 2.
int finish(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs one command to its end. The output files in scratch are reused by each call, so their
// contents are read before returning; games running side by side need files of their own and use
// start directly.
Outcome run(const fs::path& scratch, const std::vector<std::string>& args, const fs::path& out = {}) {
  const fs::path outFile = out.empty() ? scratch / "out.txt" : out;
  Outcome o;
  o.exitCode = finish(start(args, outFile, scratch / "err.txt"));
  // An output chosen by the caller is not read back: /dev/full would supply zero bytes without
  // end.
  if (out.empty()) o.out = contentsOf(outFile);
  o.err = contentsOf(scratch / "err.txt");
  return o;
}

// Asks the game itself through a separate process, so it sees what is on disk. Output that is not
// a JSON object, or has no money in it, gives -1 instead of an exception.
int savedMoney(const fs::path& scratch, const fs::path& save) {
  const Outcome o = run(scratch, {"--save-dir", save.string(), "progress", "--json"});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  const nlohmann::json progress = nlohmann::json::parse(o.out, nullptr, false);
  return progress.is_object() ? progress.value("money", -1) : -1;
}

// Every name in `dir` with its bytes, to show that nothing was moved or changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  // Folders are not entered, only noted as present, which is enough for the key that a case below
  // turns into a folder.
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    out[e.path().filename().string()] = fs::is_regular_file(e.status()) ? contentsOf(e.path()) : "<other>";
  return out;
}

// Each round starts three games at once on one folder and adds up the prizes they report. The sum
// does not depend on which game got the folder first, so the test needs no fixed order.
TEST(SaveFolderCommands, GamesStartedTogetherOnOneFolderLoseNoPrize) {
  rv::test::TempDir scratch("rivora-together");
  const fs::path save = scratch / "save";
  int expected = savedMoney(scratch.path(), save);
  ASSERT_GT(expected, 0);
  constexpr int kRounds = 3, kGames = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t pids[kGames];
    for (int g = 0; g < kGames; ++g) {
      const std::string n = std::to_string(g);
      // The long wait lets a game queue for the folder while the others run; each has its own
      // output files because they write at the same time.
      pids[g] = start({"--save-dir", save.string(), "--save-wait", "600", "sim", "--level", "1", "--results", "--json"},
                      scratch / ("out" + n), scratch / ("err" + n));
    }
    std::vector<int> after;
    for (int g = 0; g < kGames; ++g) {
      const std::string n = std::to_string(g);
      // The report is parsed only after its game has ended, when the file is complete.
      ASSERT_EQ(finish(pids[g]), 0) << contentsOf(scratch / ("err" + n));
      const nlohmann::json report = nlohmann::json::parse(contentsOf(scratch / ("out" + n)), nullptr, false);
      ASSERT_TRUE(report.is_object() && report["results"].is_object()) << contentsOf(scratch / ("out" + n));
      expected += report["results"]["prize"].get<int>();
      after.push_back(report["results"]["moneyAfter"].get<int>());
    }
    EXPECT_EQ(savedMoney(scratch.path(), save), expected) << "every prize of every game is kept";
    // Say a round starts at 1000 and each prize is 200: games run one after another report 1200,
    // 1400 and 1600, and the largest is the expected sum. Two that had both read 1000 would both
    // report 1200.
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), expected) << "the last game saw all the others' money";
    // adjacent_find compares neighbours only, so equal amounts must first be brought together.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(std::adjacent_find(after.begin(), after.end()), after.end()) << "each game ran on the one before's";
  }
}

// Each case breaks one thing, runs a command, checks its exit code and message, and repairs the
// folder for the next. The cases share one save, so a refusal that damaged it would also show in
// those after it.
TEST(SaveFolderCommands, WhatCannotBeUsedStopsTheCommandAtOnceWithTwo) {
  rv::test::TempDir scratch("rivora-refused");
  const fs::path save = scratch / "save";
  // This race makes the progress and key files that the cases below need to find.
  ASSERT_EQ(run(scratch.path(), {"--save-dir", save.string(), "sim", "--level", "1", "--results"}).exitCode, 0);
  const int money = savedMoney(scratch.path(), save);
  ASSERT_GT(money, 10000) << "a prize above a fresh save's money";
  fs::create_directories(scratch / "folder");
  const std::string dir = save.string();
  const std::vector<std::string> race{"sim", "--level", "1", "--results"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    fs::path out;          // standard output, or empty for a file
    const char* breakWhat; // "key": the key file is a folder; "lock": another game holds the folder
    int exitCode;
    const char* says;
  };
  // The first case uses err.txt, a regular file left by the runs above, as if it were a folder.
  // The lock cases wait 0 seconds so that the refusal comes at once. The last case alone expects
  // 1: its race runs and is saved, and only the report is lost.
  const Case cases[] = {
      {"a save folder inside a file", with({"--save-dir", (scratch / "err.txt" / "save").string()}, race), {}, "", 2,
       "cannot be made"},
      {"a folder taken as a save folder's value", with({"--save-dir", "--json"}, race), {}, "", 2,
       "needs a value, not the option --json"},
      {"a log on a full disk", with({"--save-dir", dir, "--log", "/dev/full"}, race), {}, "", 2,
       "cannot write the log file"},
      {"another game on the folder", with({"--save-dir", dir, "--save-wait", "0"}, race), {}, "lock", 2,
       "is in use by another rivora"},
      {"progress beside another game", {"--save-dir", dir, "--save-wait", "0", "progress"}, {}, "lock", 2, "is in use"},
      {"an unreadable key", with({"--save-dir", dir}, race), {}, "key", 2, "cannot be read"},
      {"an unreadable key, progress", {"--save-dir", dir, "progress"}, {}, "key", 2, "cannot be read"},
      {"a screenshot into a folder",
       with({"--save-dir", dir, "screenshot", "--out", (scratch / "folder").string()}, {"--level", "1"}), {}, "", 2,
       "a folder"},
      {"a recording onto a full disk", {"--save-dir", dir, "listen", "--level", "1", "--out", "/dev/full"}, {}, "", 2,
       "not a regular file"},
      {"a report onto a full disk", with({"--save-dir", dir}, race), "/dev/full", "", 1,
       "could not be written to the standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // /dev/full is a Linux device on which writes fail for lack of space; a system without it
    // skips this case.
    if (c.out == "/dev/full" && !fs::exists("/dev/full")) continue;
    const fs::path key = save / "progress.dat.key", keptKey = scratch / "kept.key";
    // Held until the end of this pass of the loop, through the command's whole run; the next lock
    // case can then take the folder without waiting.
    std::unique_ptr<rv::SaveFolderLock> other;
    if (std::string(c.breakWhat) == "key") {
      fs::rename(key, keptKey);
      fs::create_directories(key);
    } else if (std::string(c.breakWhat) == "lock") {
      std::string error;
      other = rv::SaveFolderLock::acquire(save, rv::SaveFolderLock::Mode::Exclusive, 0.0, error);
      ASSERT_TRUE(other) << error;
    }
    // Taken after the key or lock has been set up, so that the test's own changes do not count as
    // the command's.
    const std::map<std::string, std::string> before = snapshot(save);
    const Outcome o = run(scratch.path(), c.args, c.out);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    if (c.exitCode == 2) {
      EXPECT_EQ(snapshot(save), before) << "nothing in the save folder changed";
    }
    if (std::string(c.breakWhat) == "key") {
      // The folder has to go first: a file cannot be renamed over a folder.
      fs::remove(key);
      fs::rename(keptKey, key);
    }
  }
  // Only the race whose report was lost ran, and it kept its prize.
  EXPECT_GT(savedMoney(scratch.path(), save), money) << "the progress survived every refusal";
}

// Sets several values in one command, then shows that one bad assignment keeps the good ones
// beside it from being written, and that setting needs the folder alone while reading can share
// it.
TEST(SaveFolderCommandsSlow, ProgressSetWritesUnderTheExclusiveLockAndAllOrNothing) {
  rv::test::TempDir scratch{"rivora-progress-set"};
  const fs::path save = scratch.path() / "save";
  const std::string dir = save.string();
  const Outcome set = run(scratch.path(), {"--save-dir", dir, "progress", "--set", "money=123456", "gold=77",
                                           "motolevel0=6", "playername=Budi Santoso", "--json"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const nlohmann::json shown = nlohmann::json::parse(set.out, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << set.out;
  EXPECT_EQ(shown["money"], 123456) << "the report shows what is saved now";
  EXPECT_EQ(shown["gold"], 77);
  // The number at the end of a key is an index: motolevel0 sets the level of the first entry in
  // motos.
  EXPECT_EQ(shown["motos"][0]["level"], 6);
  EXPECT_EQ(shown["playerName"], "Budi Santoso");
  EXPECT_EQ(savedMoney(scratch.path(), save), 123456) << "kept on disk";

  struct Refusal {
    const char* name;
    std::vector<std::string> set;
    const char* says;
  };
  // Where a case has several assignments, the first is good by itself, so writing them one by one
  // would change the snapshot before the bad one was met. 2147483648 is one more than the largest
  // 32-bit int.
  for (const Refusal& r : {Refusal{"an unknown key among good ones", {"money=1", "nosuchkey=3"}, "unknown key"},
                           Refusal{"a level past the last", {"gold=1", "motolevel0=7"}, "outside 1..6"},
                           Refusal{"an achievement step past its table", {"money=1", "nextachievementget0=4"},
                                   "outside 0..3"},
                           Refusal{"a number that is not one", {"money=12abc"}, "not a whole number"},
                           Refusal{"a value beyond an int", {"money=2147483648"}, "outside"},
                           Refusal{"a key given twice", {"money=1", "money=2"}, "given twice"},
                           Refusal{"no assignment", {}, "at least one"}}) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> args{"--save-dir", dir, "progress", "--set"};
    args.insert(args.end(), r.set.begin(), r.set.end());
    const std::map<std::string, std::string> before = snapshot(save);
    const Outcome o = run(scratch.path(), args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
    EXPECT_EQ(snapshot(save), before) << "nothing was written";
  }

  // A reader beside: plain progress shares the folder with it, --set waits for the folder to itself.
  std::string error;
  // Held by the test process to the end of the test, so both commands below meet a folder with a
  // reader in it.
  const std::unique_ptr<rv::SaveFolderLock> reader =
      rv::SaveFolderLock::acquire(save, rv::SaveFolderLock::Mode::Shared, 0.0, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_EQ(run(scratch.path(), {"--save-dir", dir, "--save-wait", "0", "progress"}).exitCode, 0);
  // The assignment itself is valid, so the shared lock is what stops it, and with a wait of 0 it
  // gives up at once.
  const Outcome locked = run(scratch.path(), {"--save-dir", dir, "--save-wait", "0", "progress", "--set", "money=5"});
  EXPECT_EQ(locked.exitCode, 2);
  EXPECT_NE(locked.err.find("is in use"), std::string::npos) << locked.err;
}

}  // namespace
}  // namespace rivora
