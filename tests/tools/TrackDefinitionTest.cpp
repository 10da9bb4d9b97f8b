// What the track cooker refuses in a definition, and how: every fault a "file: /pointer: what" line, nothing thrown,
// nothing hung, and no point so far out that the cook outgrows the machine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"
#include "trackcook/SampleIndex.h"
#include "trackcook/TrackDefinition.h"

namespace rivora::trackcook {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Climbs two levels from the fixtures folder to content/tracks, so the tests start from a real
// definition and not from a made-up one.
fs::path tracksDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content" / "tracks"; }

// Parses the file afresh on each call, so a case can spoil its copy without touching the next
// one's.
json bali() {
  std::ifstream in(tracksDir() / "Bali.json");
  return json::parse(in);
}

TEST(TrackDefinitionTest, BadDefinitionsAreReportedWithTheirPlace) {
  struct Case {
    const char* name;
    std::string text;  // the whole file
    const char* says;
  };
  // A plain function pointer takes only lambdas that capture nothing. Each one breaks a single
  // field and the rest stays valid, so the first error must be about that field.
  auto with = [](void (*change)(json&)) {
    json j = bali();
    change(j);
    return j.dump(1);
  };
  // A number in the text that no double holds, beside a valid definition.
  auto withRaw = [](const std::string& raw) {
    // Index 1 is just behind the opening brace, so the text begins {"extra": 1e999, and goes on as
    // before. It is spliced in as text because a json value would hold infinity, which dump writes
    // as null.
    std::string text = bali().dump(1);
    return text.insert(1, "\"extra\": " + raw + ",");
  };
  // Pointers count from 0: /centreLine/5/0 is the first number of the sixth point. The frame case
  // is negative, so the 10000 m limit has to hold on both sides of zero.
  const Case cases[] = {
      {"a point 3.9e8 m out", with([](json& j) { j["centreLine"][5][0] = 3.9e8; }),
       "/centreLine/5/0: is 3.9e+08 m; no track reaches beyond 10000 m"},
      {"a frame far away", with([](json& j) { j["frame"]["origin"] = {-2e4, 0}; }), "/frame/origin/0: is -20000 m"},
      {"a grid far away", with([](json& j) { j["grid"]["at"] = {0, 1e12}; }), "/grid/at/1"},
      {"a number as the name", with([](json& j) { j["name"] = 7; }), "/name: must be a string"},
      {"text as the width", with([](json& j) { j["width"] = "wide"; }), "/width: must be a number"},
      {"an object as the centre line", with([](json& j) { j["centreLine"] = json::object(); }),
       "/centreLine: must be an array of at least 6 points"},
      {"a point of two numbers", with([](json& j) { j["centreLine"][2] = {1.0, 2.0}; }),
       "/centreLine/2: must be an array of 3..4 numbers"},
      {"a string in a point", with([](json& j) { j["centreLine"][3][1] = "x"; }), "/centreLine/3/1: must be a number"},
      {"the routes as a number", with([](json& j) { j["routes"] = 1; }), "/routes: must hold 1 route"},
      {"a number beyond a double", withRaw("1e999"), "not valid JSON"},
      {"four hundred digits", withRaw(std::string(400, '9')), "not valid JSON"},
      {"not JSON at all", "{\"name\": ", "not valid JSON"},
      {"an array", "[1, 2, 3]", "/: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv::test::TempDir dir("rivora-trackdef");
    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // opens the file.
    std::ofstream(dir.path() / "Bali.json") << c.text;
    std::vector<std::string> errors;
    // The shared folder is the real one, which leaves the written definition as the only thing at
    // fault.
    EXPECT_FALSE(TrackDefinition::load(dir.path() / "Bali.json", tracksDir() / "shared", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find((dir.path() / "Bali.json").string()), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.says), std::string::npos) << errors.front();
  }
}

TEST(TrackDefinitionTest, AFolderOfDefinitionsRefusesWhatIsNotAFileAndReadsTheRest) {
  rv::test::TempDir dir("rivora-trackdefs");
  fs::copy_file(tracksDir() / "Bali.json", dir.path() / "Bali.json");
  // A folder without the .json ending draws no error, which is why three are expected below and
  // not four.
  fs::create_directories(dir.path() / "shared");
  ::mkfifo((dir.path() / "Pipe.json").c_str(), 0600);                      // used to hang the cook
  // The link points at itself, so following it never reaches a file.
  fs::create_symlink("Loop.json", dir.path() / "Loop.json");                 // used to throw out of it
  fs::create_directories(dir.path() / "Folder.json");
  std::vector<std::string> errors;
  // Opening a pipe for reading waits for a writer, and none comes here, so an entry's type has to
  // be settled before it is opened.
  const std::vector<TrackDefinition> defs = TrackDefinition::loadAll(dir.path(), errors);
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].name, "Bali");
  ASSERT_EQ(errors.size(), 3u);
  for (const char* name : {"Folder.json", "Loop.json", "Pipe.json"}) {
    // Searches the whole list, so the order of the errors does not matter. With the count of three
    // above, these matches leave no room for another error.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find((dir.path() / name).string() + ": is not a regular file") != std::string::npos;
    })) << name;
  }
  errors.clear();
  EXPECT_TRUE(TrackDefinition::loadAll(dir.path() / "missing", errors).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be listed"), std::string::npos) << errors[0];
}

TEST(SampleIndexTest, PointsFarApartNeitherOverflowNorOutgrowTheGrid) {
  // Once the grid's cell count overflowed an int here; now the cells grow instead.
  SampleIndex index(8.0);
  index.add({0.0, 0.0}, 0, 0);
  // A grid of 8 m cells over this square would need 48.75 million cells a side, about 2.4e15 in
  // all, where an int ends near 2.1e9.
  index.add({3.9e8, 3.9e8}, 0, 1);
  index.add({5.0, 0.0}, 1, 2);
  double d = 0.0;
  // The origin is about 1.41 m away and the item at (5, 0) about 4.12 m, so the first one added
  // must win.
  const SampleIndex::Item* near = index.nearest({1.0, 1.0}, 0, 40.0, d);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->index, 0);
  // Doubles near 3.9e8 lie about 6e-8 apart, so the 3 m offset survives the subtraction well
  // within the 1e-6 allowed below.
  const SampleIndex::Item* far = index.nearest({3.9e8 - 3.0, 3.9e8}, 0, 40.0, d);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->index, 1);
  EXPECT_NEAR(d, 3.0, 1e-6);
  EXPECT_FALSE(index.nearest({-1e12, 1e12}, 0, 40.0, d)) << "a query far outside the grid finds nothing";
  int seen = 0;
  // Unlike nearest, near is given no second key, so the item added with 1 counts along with the
  // two added with 0.
  index.near({1.0, 1.0}, 1e30, [&](const SampleIndex::Item&) { ++seen; });
  EXPECT_EQ(seen, 3) << "a huge radius visits each item once";
}

}  // namespace
}  // namespace rivora::trackcook
