#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/app/CommandLine.h"
#include "platform/prefs/SaveFolderLock.h"
#include "support/TempDir.h"

using namespace rv;

namespace {

TEST(CommandLine, GlobalOptionsAreAcceptedAnywhere) {
  struct Case {
    std::vector<std::string> argv;
    std::string command;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{"--save-dir", "/tmp/s", "sim", "--laps", "3"}, "sim", {"--laps", "3"}},
      {{"sim", "--laps", "3", "--save-dir", "/tmp/s"}, "sim", {"--laps", "3"}},
      {{"sim", "--save-dir", "/tmp/s", "--json"}, "sim", {"--json"}},
  };
  for (const Case& c : cases) {
    GlobalOptions o;
    std::string command, error;
    std::vector<std::string> rest;
    ASSERT_TRUE(CommandLine::parseGlobal(c.argv, o, command, rest, error)) << error;
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(rest, c.rest);
    ASSERT_TRUE(o.saveDir);
    EXPECT_EQ(*o.saveDir, "/tmp/s");
  }
  GlobalOptions o;
  std::string command, error;
  std::vector<std::string> rest;
  ASSERT_TRUE(CommandLine::parseGlobal({"--seed", "99", "--content", "c", "--log", "l", "progress"}, o, command, rest,
                                       error));
  EXPECT_EQ(*o.seed, 99u);
  EXPECT_EQ(*o.content, "c");
  EXPECT_EQ(*o.logFile, "l");
  EXPECT_EQ(command, "progress");
  ASSERT_TRUE(CommandLine::parseGlobal({"drive", "x.drive", "--clock", "2027-01-11T09:30:05"}, o, command, rest, error));
  ASSERT_TRUE(o.clock);
  EXPECT_EQ(*o.clock, (LocalDateTime{2027, 1, 11, 9, 30, 5}));
  EXPECT_EQ(rest, std::vector<std::string>{"x.drive"});
}

TEST(CommandLine, MalformedGlobalOptionsAreRefused) {
  for (const std::vector<std::string>& argv : {std::vector<std::string>{"sim", "--seed"},
                                               std::vector<std::string>{"--seed", "x1"},
                                               std::vector<std::string>{"--save-dir"},
                                               std::vector<std::string>{"--clock", "2027-02-30T10:00:00"},
                                               std::vector<std::string>{"drive", "--clock", "2027-01-04 10:00:00"},
                                               std::vector<std::string>{"--clock"}}) {
    GlobalOptions o;
    std::string command, error;
    std::vector<std::string> rest;
    EXPECT_FALSE(CommandLine::parseGlobal(argv, o, command, rest, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLine, UnknownCommandOrBadOptionExitsWithTwo) {
  CommandLine cl;
  int ran = 0;
  cl.registerCommand("known", "known", "a known command", [&](CommandContext&) { return ++ran, 0; });
  auto run = [&](std::vector<std::string> words) {
    std::vector<char*> argv{const_cast<char*>("rivora")};
    for (auto& w : words) argv.push_back(w.data());
    return cl.run(static_cast<int>(argv.size()), argv.data());
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"unknown"}), 2);
  EXPECT_EQ(run({"known", "--seed"}), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("usage: rivora"), std::string::npos);
  EXPECT_NE(err.find("known"), std::string::npos);
  EXPECT_EQ(ran, 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("rivora "), std::string::npos);
}

TEST(ArgReader, FlagsValuesAndLeftovers) {
  ArgReader a({"--laps", "3", "--json", "--track", "x", "--speed", "1.5", "extra"});
  EXPECT_TRUE(a.flag("--json"));
  EXPECT_FALSE(a.flag("--json")) << "consumed";
  EXPECT_EQ(a.intValue("--laps"), 3);
  EXPECT_EQ(a.numberValue("--speed"), 1.5);
  EXPECT_FALSE(a.intValue("--track"));
  EXPECT_NE(a.error().find("--track"), std::string::npos);
  EXPECT_EQ(a.unknown(), (std::vector<std::string>{"extra"}));
}

TEST(CommandLine, AnOptionIsNeverTakenAsTheValueOfAnother) {
  struct Case {
    std::vector<std::string> argv;
    const char* says;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--save-dir", "--json", "progress"}, "--save-dir needs a value, not the option --json"},
      {{"progress", "--log", "--save-dir", "s"}, "--log needs a value, not the option --save-dir"},
      {{"--content", "-h"}, "--content needs a value, not the option -h"},
      {{"--seed", "--version"}, "--seed needs a value"},
      {{"--save-wait", "soon"}, "--save-wait needs seconds"},
      {{"--save-wait", "-1"}, "--save-wait needs seconds"},
      {{"--save-wait", "2.5", "--save-dir", "-", "sim"}, nullptr},  // "-" alone names a folder, not an option
  };
  for (const Case& c : cases) {
    GlobalOptions o;
    std::string command, error;
    std::vector<std::string> rest;
    const bool ok = CommandLine::parseGlobal(c.argv, o, command, rest, error);
    EXPECT_EQ(ok, c.says == nullptr) << c.argv.front() << ": " << error;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  GlobalOptions o;
  std::string command, error;
  std::vector<std::string> rest;
  ASSERT_TRUE(CommandLine::parseGlobal({"--save-wait", "2.5", "sim"}, o, command, rest, error)) << error;
  EXPECT_EQ(o.saveWaitSeconds, 2.5);

  ArgReader a({"--out", "--json", "--laps", "--track", "3"});
  EXPECT_FALSE(a.value("--out"));
  EXPECT_NE(a.error().find("--out needs a value, not the option --json"), std::string::npos) << a.error();
  EXPECT_TRUE(a.flag("--json")) << "the option is left to be read as itself";
}

// Whole command lines through run(): what stops before the command runs, with exit 2 and a message.
TEST(CommandLine, SaveFolderAndLogProblemsStopTheCommandBeforeItRuns) {
  rv::test::TempDir scratch("rivora-cl");
  const std::string saves = (scratch / "saves").string();
  const std::string file = (scratch / "file").string();
  { std::ofstream(file) << "x"; }
  std::filesystem::create_directories(scratch / "logdir");
  const std::string logFile = (scratch / "run.log").string();

  enum class Held { Nothing, Shared, Exclusive };
  struct Case {
    const char* name;
    std::vector<std::string> words;
    Held held;       // what another game holds on `saves` meanwhile
    bool runs;       // the command ran (and returned 0); otherwise exit 2 before it
    const char* says;
  };
  const Case cases[] = {
      {"a writer on a free folder", {"--save-dir", saves, "writer"}, Held::Nothing, true, ""},
      {"a save folder inside a file", {"--save-dir", file + "/saves", "writer"}, Held::Nothing, false, "cannot be made"},
      {"a save folder that is a file", {"--save-dir", file, "reader"}, Held::Nothing, false, "cannot be made"},
      {"a writer while another game writes", {"--save-wait", "0", "--save-dir", saves, "writer"}, Held::Exclusive,
       false, "is in use by another rivora"},
      {"a writer while another reads", {"--save-wait", "0", "--save-dir", saves, "writer"}, Held::Shared, false,
       "is in use"},
      {"a reader while another game writes", {"--save-wait", "0", "--save-dir", saves, "reader"}, Held::Exclusive,
       false, "is in use"},
      {"two readers", {"--save-wait", "0", "--save-dir", saves, "reader"}, Held::Shared, true, ""},
      {"a command without saves beside a game", {"--save-wait", "0", "--save-dir", saves, "nosaves"}, Held::Exclusive,
       true, ""},
      {"a log on a full disk", {"--log", "/dev/full", "--save-dir", saves, "writer"}, Held::Nothing, false,
       "cannot write the log file /dev/full"},
      {"a log that is a folder", {"--log", (scratch / "logdir").string(), "--save-dir", saves, "nosaves"},
       Held::Nothing, false, "cannot write the log file"},
      {"a log that can be written", {"--log", logFile, "--save-dir", saves, "writer"}, Held::Nothing, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name).find("full disk") != std::string::npos && !std::filesystem::exists("/dev/full")) continue;
    CommandLine cl;
    int ran = 0;
    cl.registerCommand("writer", "writer", "saves", [&](CommandContext&) { return ++ran, 0; });
    cl.registerCommand("reader", "reader", "reads", [&](CommandContext&) { return ++ran, 0; },
                       CommandLine::SaveUse::Read);
    cl.registerCommand("nosaves", "nosaves", "no saves", [&](CommandContext&) { return ++ran, 0; },
                       CommandLine::SaveUse::None);
    std::string error;
    std::unique_ptr<SaveFolderLock> other;
    if (c.held != Held::Nothing) {
      other = SaveFolderLock::acquire(saves, c.held == Held::Shared ? SaveFolderLock::Mode::Shared
                                                                    : SaveFolderLock::Mode::Exclusive, 0.0, error);
      ASSERT_TRUE(other) << error;
    }
    std::vector<std::string> words = c.words;
    std::vector<char*> argv{const_cast<char*>("rivora")};
    for (auto& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    const int code = cl.run(static_cast<int>(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.runs ? 0 : 2) << err;
    EXPECT_EQ(ran, c.runs ? 1 : 0);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  std::ifstream log(logFile);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(log), {}).find("log opened"), std::string::npos);
}

}  // namespace
