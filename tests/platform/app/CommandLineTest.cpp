#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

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

}  // namespace
