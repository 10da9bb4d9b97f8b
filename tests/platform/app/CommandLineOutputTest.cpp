/*
 * Tests the two checks around a command's output: whether a file could be written, asked before
 * the run, and whether a stream took what was sent to it, asked after. The first works on real
 * files in a temporary folder, the second on in-memory streams.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/app/CommandLineOutput.h"
#include "support/TempDir.h"

using namespace rv;

namespace {

namespace fs = std::filesystem;

// Gives an empty string for a file that cannot be opened, so a lost file fails the comparison too.
std::string contentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CommandLineOutput, AnOutputFileIsCheckedBeforeTheRunWithoutBeingChanged) {
  rv::test::TempDir dir("rivora-out");
  { std::ofstream(dir / "old.png") << "old picture"; }
  fs::create_directories(dir / "folder");
  ::mkfifo((dir / "fifo").c_str(), 0600);
  struct Case {
    fs::path file;
    bool writable;
    const char* says;
  };
  const Case cases[] = {
      {dir / "old.png", true, ""},
      {dir / "new.png", true, ""},
      {dir / "folder", false, "a folder"},
      {dir / "fifo", false, "not a regular file"},  // and no hang waiting for a reader
      {dir / "missing" / "new.png", false, "No such file"},
      {dir / "old.png" / "new.png", false, "Not a directory"},
      {"/dev/full", false, "not a regular file"},
      {"", false, "no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    EXPECT_EQ(CommandLineOutput::canWrite(c.file, error), c.writable) << error;
    // An empty text is found in any string, so the writable rows make no demand on the error.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_EQ(contentsOf(dir / "old.png"), "old picture");
  EXPECT_FALSE(fs::exists(dir / "new.png")) << "the check leaves no file behind";
}

TEST(CommandLineOutput, AStreamThatLostItsOutputIsNotFlushed) {
  std::ostringstream good;
  good << "report";
  EXPECT_TRUE(CommandLineOutput::flushed(good));
  std::ostream lost(nullptr);  // no buffer to write to, as when the output's device refuses the bytes
  lost << "report";
  EXPECT_FALSE(CommandLineOutput::flushed(lost));
}

}  // namespace
