// The README's lists of the tree's parts against the tree itself: every fuzz target built by fuzz/CMakeLists.txt
// is named in the Fuzzing section, and the Layout section names each top folder once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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
  const std::regex target(R"(\n\s*rivora_fuzz_target\((\w+))");
  std::vector<std::string> missing;
  int targets = 0;
  for (std::sregex_iterator it(cmake.begin(), cmake.end(), target), end; it != end; ++it, ++targets) {
    const std::string name = (*it)[1];
    if (fuzzing.find("`" + name + "`") == std::string::npos) missing.push_back(name);
  }
  EXPECT_GT(targets, 0);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST(ReadmeListsTest, TheLayoutSectionNamesEachFolderOnce) {
  const std::string layout = markdownSection(fileText(readmeRoot() / "README.md"), "Layout");
  ASSERT_FALSE(layout.empty());
  const std::regex entry(R"(\n- `([^`]+)`)");
  std::map<std::string, int> seen;
  for (std::sregex_iterator it(layout.begin(), layout.end(), entry), end; it != end; ++it) ++seen[(*it)[1]];
  EXPECT_FALSE(seen.empty());
  std::vector<std::string> twice;
  for (const auto& [name, count] : seen)
    if (count > 1) twice.push_back(name);
  EXPECT_EQ(twice, std::vector<std::string>{});
}

}  // namespace
}  // namespace rivora::layers
