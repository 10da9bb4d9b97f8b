// The README's lists of the tree's parts against the tree itself: every fuzz target built by fuzz/CMakeLists.txt
// is named in the Fuzzing section, and the Layout section names each top folder once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rivora::layers {
namespace {

namespace fs = std::filesystem;

fs::path readmeRoot() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".."; }

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string withoutLeadingBlanks(const std::string& line) {
  return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

/// What follows `prefix` at the start of `line` up to the first of `stops`; empty when the line does not start so.
std::string nameAfter(const std::string& line, const std::string& prefix, const char* stops) {
  if (line.rfind(prefix, 0) != 0) return {};
  const std::size_t end = line.find_first_of(stops, prefix.size());
  return line.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
}

/// The text of one `## Title` section of a Markdown file, up to the next second-level heading.
std::string markdownSection(const std::string& text, const std::string& title) {
  const std::string heading = "\n## " + title + "\n";
  const std::size_t start = text.find(heading);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n## ", start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ReadmeListsTest, TheFuzzingSectionNamesEveryFuzzTarget) {
  const std::string cmake = fileText(readmeRoot() / "fuzz" / "CMakeLists.txt");
  const std::string fuzzing = markdownSection(fileText(readmeRoot() / "README.md"), "Fuzzing");
  ASSERT_FALSE(fuzzing.empty());
  std::vector<std::string> missing;
  int targets = 0;
  for (const std::string& line : linesOf(cmake)) {
    const std::string name = nameAfter(withoutLeadingBlanks(line), "rivora_fuzz_target(", " )");
    if (name.empty()) continue;
    ++targets;
    if (fuzzing.find("`" + name + "`") == std::string::npos) missing.push_back(name);
  }
  EXPECT_GT(targets, 0);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST(ReadmeListsTest, TheLayoutSectionNamesEachFolderOnce) {
  const std::string layout = markdownSection(fileText(readmeRoot() / "README.md"), "Layout");
  ASSERT_FALSE(layout.empty());
  std::map<std::string, int> seen;
  // An entry is a top-level list line starting with a name in backticks (nested lines are indented).
  for (const std::string& line : linesOf(layout)) {
    const std::string name = nameAfter(line, "- `", "`");
    if (!name.empty()) ++seen[name];
  }
  EXPECT_FALSE(seen.empty());
  std::vector<std::string> twice;
  for (const auto& [name, count] : seen)
    if (count > 1) twice.push_back(name);
  EXPECT_EQ(twice, std::vector<std::string>{});
}

}  // namespace
}  // namespace rivora::layers
