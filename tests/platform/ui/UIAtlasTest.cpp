// Atlas files: each sprite's rectangle must lie inside the atlas image, however large the numbers it is given.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIAtlas.h"
#include "support/TempDir.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

TEST(UIAtlasParse, SpritesOutsideTheImageOrBeyondAnIntAreLeftOutAndTheRestServe) {
  rv::test::TempDir dir("rivora-atlas");
  const fs::path content = dir.path() / "content";
  fs::create_directories(content / "UI");
  const std::vector<std::uint8_t> px(16 * 8 * 4, 255);  // a 16 × 8 image
  ASSERT_NE(stbi_write_png((content / "UI" / "Img.png").string().c_str(), 16, 8, 4, px.data(), 16 * 4), 0);
  Resources store(dir.path() / "cooked", content);
  registerDefaultLoaders(store);

  struct Case {
    const char* rect;
    bool kept;
  };
  const Case cases[] = {
      {"[0, 0, 16, 8]", true},                          // the whole image
      {"[8, 0, 8, 8]", true},                           // right half, touching the edge
      {"[9, 0, 8, 8]", false},                          // one pixel over the right edge
      {"[0, 1, 16, 8]", false},                         // one pixel over the bottom
      {"[1, 0, 2147483647, 8]", false},                 // x + width overflows an int
      {"[2147483647, 0, 1, 1]", false},                 // x far outside
      {"[0, 0, 4294967312, 8]", false},                 // does not fit an int at all (2^32 + 16)
      {"[-1, 0, 4, 4]", false},
      {"[0, 0, 0, 4]", false},
  };
  std::string json = R"({"texture": "UI/Img", "sprites": {)";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    json += (i ? ", " : "") + std::string("\"s") + std::to_string(i) + "\": {\"rect\": " + cases[i].rect + "}";
  json += "}}";
  const std::shared_ptr<UIAtlas> atlas = UIAtlas::parse(json, "Test.atlas.json", store);
  ASSERT_TRUE(atlas);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(atlas->sprite("s" + std::to_string(i)) != nullptr, cases[i].kept) << cases[i].rect;
}

}  // namespace
}  // namespace rv
