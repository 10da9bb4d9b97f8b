// The textures the menu loads by name: all twenty-six in the cooked content (cities, race badges, cups and the achievement medals), and each missing one reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CareerArtCheck.h"
#include "platform/app/BuildInfo.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(CareerArtCheckTest, TheCookedContentHoldsEveryCityPictureBadgeAndCup) {
  const ContentReport r = CareerArtCheck::check(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir());
  EXPECT_TRUE(r.ok()) << r.describe();
  EXPECT_EQ(r.summary, "career art: 26 of 26 textures");
  EXPECT_EQ(CareerArtCheck::textureNames().front(), "UITexture/citys/city1");
  EXPECT_EQ(CareerArtCheck::textureNames()[17], "UITexture/citys/city18");
  EXPECT_EQ(CareerArtCheck::textureNames().back(), "UITexture/unlock_achievement");
}

TEST(CareerArtCheckTest, AMissingOrBrokenTextureIsReportedByName) {
  rv::test::TempDir cooked("rivora-art");
  namespace fs = std::filesystem;
  // Everything copied but one city picture; one cup is not a picture at all.
  fs::copy(fs::path(rv::BuildInfo::cookedContentDir()) / "UITexture", cooked / "UITexture", fs::copy_options::recursive);
  fs::remove(cooked / "UITexture/citys/city7.png");
  std::ofstream(cooked / "UITexture/silverCup.png", std::ios::trunc) << "not a png";
  const ContentReport r = CareerArtCheck::check(cooked.path(), {});
  ASSERT_EQ(r.problems.size(), 2u) << r.describe();
  EXPECT_NE(r.problems[0].what.find("\"UITexture/citys/city7\""), std::string::npos) << r.describe();
  EXPECT_NE(r.problems[1].what.find("\"UITexture/silverCup\""), std::string::npos) << r.describe();
  EXPECT_EQ(r.summary, "career art: 24 of 26 textures");
}

}  // namespace
}  // namespace rivora
