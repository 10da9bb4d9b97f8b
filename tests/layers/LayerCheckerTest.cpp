/*
 * Tests the layer order's parser on small Markdown tables built in memory, then the checker on
 * fixture trees and on the project's own source. The checker tests read their order from a file
 * through orderFrom and compare or print violations as the text describe() gives. The last test
 * ties the README to the source tree, so a change to either can make it fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LayerChecker.h"
#include "LayerOrder.h"
#include "LayerViolation.h"

namespace rivora::layers {
namespace {

namespace fs = std::filesystem;

fs::path fixtures() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / "layers"; }
fs::path projectRoot() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".."; }

// A failed read is recorded without stopping the test, and an empty order is returned so the
// caller still has a value to work with.
LayerOrder orderFrom(const fs::path& file) {
  std::string error;
  std::optional<LayerOrder> order = LayerOrder::fromFile(file, error);
  EXPECT_TRUE(order) << error;
  return order ? *order : LayerOrder{};
}

// Comparing text rather than structs makes a mismatch print as readable report lines.
std::vector<std::string> described(const std::vector<LayerViolation>& violations) {
  std::vector<std::string> out;
  for (const LayerViolation& v : violations) out.push_back(v.describe());
  return out;
}

// Puts the rows under a header between the two markers. Each row must bring its own newline; with
// no rows the table holds just the header and its rule.
std::string markdown(const std::string& rows) {
  return "text\n" + std::string(LayerOrder::BEGIN_MARKER) + "\n| layer | folders | why |\n| --- | --- | --- |\n" +
         rows + std::string(LayerOrder::END_MARKER) + "\n";
}

TEST(LayerOrderTest, ReadsNumberedRowsWithSiblingsAndPassesOverTheHeader) {
  std::string error;
  const auto order = LayerOrder::fromMarkdown(
      markdown("| 0 | `platform/` | engine |\n| 1 | `core` | data |\n| 2 | `camera`, `sound` | siblings |\n"), error);
  ASSERT_TRUE(order) << error;
  EXPECT_EQ(order->layerOf("platform"), 0);
  EXPECT_EQ(order->layerOf("core"), 1);
  EXPECT_EQ(order->layerOf("camera"), 2);
  EXPECT_EQ(order->layerOf("sound"), 2);
  // "layer" is the header's first cell; finding it here would mean that the header had been read
  // as a row.
  EXPECT_EQ(order->layerOf("layer"), std::nullopt);
  EXPECT_EQ(order->folders().size(), 4u);
}

TEST(LayerOrderTest, AMalformedOrderIsRefusedWithItsReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // Each text breaks one rule, and the reason need only occur somewhere in the error. Rows 0 and
  // 2, for instance, fail at 2 because 1 was due.
  const Case cases[] = {
      {"| 0 | `platform` | engine |\n", "markers"},
      {markdown(""), "no rows"},
      {markdown("| 1 | `core` | data |\n"), "layer 1 where layer 0 was due"},
      {markdown("| 0 | `platform` | x |\n| 2 | `core` | y |\n"), "layer 2 where layer 1 was due"},
      {markdown("| 0 | platform | x |\n"), "layer 0 names no folder"},
      {markdown("| 0 | `platform` | x |\n| 1 | `core`, `platform` | y |\n"), "folder platform is on two layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(LayerOrder::fromMarkdown(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(LayerCheckerTest, ReportsEveryIncludeThatPointsUpOrSidewaysWithFileLineAndLayers) {
  const LayerOrder order = orderFrom(fixtures() / "order.md");
  // The whole list is compared, so an extra violation or another order fails too: the folder
  // without a layer comes first, then the files sorted by path.
  const std::vector<std::string> expected = {
      "src/extras: extras has no layer in the layer order",
      "src/bike/Wheel.h:2: bike includes camera (layer 3 above layer 2)",
      "src/camera/Chase.cpp:5: camera includes sound (its sibling on layer 3)",
      "src/core/Table.h:4: core includes bike (layer 2 above layer 1)",
      "src/platform/Engine.h:4: platform includes core (layer 1 above layer 0)",
      "src/sound/Mixer.h:3: sound includes ui (layer 4 above layer 3)",
      "src/ui/Hud.h:3: ui includes GameModule.h (a file of src/ itself, above every layer)",
  };
  EXPECT_EQ(described(LayerChecker::check(fixtures() / "wrong" / "src", order)), expected);
}

TEST(LayerCheckerTest, ATreeWhoseIncludesAllPointDownHasNoViolation) {
  const LayerOrder order = orderFrom(fixtures() / "order.md");
  EXPECT_EQ(described(LayerChecker::check(fixtures() / "clean" / "src", order)), std::vector<std::string>{});
}

// The game's own tree against the order its README states.
TEST(LayerCheckerTest, TheGameFollowsTheReadmesLayerOrder) {
  const LayerOrder order = orderFrom(projectRoot() / "README.md");
  // Stops on an empty order, under which every folder would be reported as having no layer and
  // hide the real cause.
  ASSERT_FALSE(order.folders().empty());
  const std::vector<LayerViolation> violations = LayerChecker::check(projectRoot() / "src", order);
  std::string list;
  for (const LayerViolation& v : violations) list += v.describe() + "\n";
  EXPECT_TRUE(violations.empty()) << violations.size() << " includes break the layer order:\n" << list;
}

}  // namespace
}  // namespace rivora::layers
