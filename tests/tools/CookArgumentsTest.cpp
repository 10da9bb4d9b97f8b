/*
 * Tests the helpers behind a cook's command line: reading named options, writing a stamp file, and
 * turning an exception into a failing exit code. The option cases go through one wrapper that
 * supplies the program name and collects the values, while the other tests call CookArguments
 * directly, with a temporary folder or a captured log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cook/CookArguments.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace rivora::cook {
namespace {

struct Parsed {
  bool ok;
  std::string out, stamp;
};

// The cases list only what follows argv[0], so a program name goes in front: {"--out", "o"} is
// parsed as three arguments. The parser writes through the pointers into p, which outlives the
// call.
Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "cook");
  Parsed p{false, {}, {}};
  p.ok = CookArguments::parse(static_cast<int>(args.size()), args.data(), {{"--out", &p.out}, {"--stamp", &p.stamp}});
  return p;
}

TEST(CookArgumentsTest, ReadsNamedValuesAndRefusesAnythingElse) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::string out, stamp;
  };
  // The order of options is free, and a repeated option keeps its last value.
  const Case cases[] = {
      {{}, true, "", ""},
      {{"--out", "build/content"}, true, "build/content", ""},
      {{"--stamp", "s", "--out", "o"}, true, "o", "s"},
      {{"--out", "first", "--out", "second"}, true, "second", ""},
      {{"--out"}, false, "", ""},                          // no value
      {{"--out", "o", "--preview", "p"}, false, "o", ""},  // not an option of this tool
      {{"o"}, false, "", ""},                              // a value with no option
      {{"--out", "--stamp", "s"}, false, "", ""},          // an option where the value belongs
      {{"--out", ""}, false, "", ""},                      // an empty value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    EXPECT_EQ(p.ok, c.ok);
    // Values are compared only for accepted lines; after a refusal the table's strings go
    // unchecked.
    if (c.ok) {
      EXPECT_EQ(p.out, c.out);
      EXPECT_EQ(p.stamp, c.stamp);
    }
  }
}

TEST(CookArgumentsTest, TheStampHoldsWhatWasCookedAndAnEmptyPathWritesNothing) {
  rv::test::TempDir dir;
  const std::string stamp = (dir / "cooked.stamp").string();
  ASSERT_TRUE(CookArguments::writeStamp(stamp, "tracks cooked"));
  std::ifstream in(stamp);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "tracks cooked\n");
  EXPECT_TRUE(CookArguments::writeStamp("", "tracks cooked"));
  EXPECT_FALSE(CookArguments::writeStamp((dir / "missing" / "cooked.stamp").string(), "tracks cooked"));
  // Nothing reads this FIFO, so an ordinary blocking open for writing would hang the test here.
  ASSERT_EQ(::mkfifo((dir / "fifo.stamp").c_str(), 0600), 0);
  EXPECT_FALSE(CookArguments::writeStamp((dir / "fifo.stamp").string(), "tracks cooked")) << "and no wait for a reader";
  std::filesystem::create_directories(dir / "folder.stamp");
  EXPECT_FALSE(CookArguments::writeStamp((dir / "folder.stamp").string(), "tracks cooked"));
}

TEST(CookArgumentsTest, WhatACookThrowsIsReportedAsAFailureNotACrash) {
  rv::LogCapture log;
  const auto throws = [](int, char**) -> int {
    std::filesystem::directory_iterator loop("/nonexistent/rivora");  // throws filesystem_error
    return 0;
  };
  // Returns its argc, so the 0 passed in must come back through guarded unchanged.
  const auto works = [](int argc, char**) { return argc; };
  EXPECT_EQ(CookArguments::guarded("trackcook", throws, 0, nullptr), 1);
  EXPECT_NE(log.text().find("trackcook: "), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("/nonexistent/rivora"), std::string::npos) << "says what failed: " << log.text();
  EXPECT_EQ(CookArguments::guarded("trackcook", works, 0, nullptr), 0);
}

}  // namespace
}  // namespace rivora::cook
