// The career cards' city pictures: one per track of the catalogue, in its order, each drawn from its own track so
// that no two look alike, in the colours of its scenery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/TrackData.h"
#include "platform/app/BuildInfo.h"
#include "support/TempDir.h"
#include "uicook/CityPainter.h"

namespace rivora::uicook {
namespace {

namespace fs = std::filesystem;

class CityPainterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    errors = new std::vector<std::string>();
    pictures = new std::vector<CityPainter::Painted>(
        CityPainter::paintAll(fs::path(rv::BuildInfo::sourceContentDir()) / "tracks", *errors));
  }
  static void TearDownTestSuite() {
    delete pictures;
    delete errors;
  }
  /// Mean difference per channel between two pictures, 0..255.
  static double difference(const trackcook::Image& a, const trackcook::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        for (int k = 0; k < 3; ++k) sum += std::abs(a.get(x, y)[k] - b.get(x, y)[k]);
    return sum / (3.0 * a.width() * a.height());
  }
  /// The share of pixels that `is` picks.
  template <typename Pick>
  static double share(const trackcook::Image& img, Pick is) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += is(img.get(x, y)) ? 1 : 0;
    return static_cast<double>(n) / (img.width() * img.height());
  }
  static std::vector<std::string>* errors;
  static std::vector<CityPainter::Painted>* pictures;
};
std::vector<std::string>* CityPainterTest::errors = nullptr;
std::vector<CityPainter::Painted>* CityPainterTest::pictures = nullptr;

TEST_F(CityPainterTest, TheTracksAreTheCataloguesInItsOrder) {
  for (int i = 0; i < TrackData::trackCount; ++i) {
    SCOPED_TRACE(TrackData::trackName[static_cast<std::size_t>(i)]);
    const CityPainter::Track& t = CityPainter::tracks[static_cast<std::size_t>(i)];
    EXPECT_EQ(t.definition, TrackData::allTrack[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(t.wayPointName, TrackData::allTrack[static_cast<std::size_t>(i)].wayPointName);
  }
}

TEST_F(CityPainterTest, EveryTrackHasAPictureUnlikeAnyOther) {
  ASSERT_TRUE(errors->empty()) << errors->front();
  ASSERT_EQ(pictures->size(), 18u);
  for (std::size_t i = 0; i < pictures->size(); ++i) {
    const CityPainter::Painted& p = (*pictures)[i];
    EXPECT_EQ(p.track, static_cast<int>(i));
    EXPECT_EQ(p.image.width(), CityPainter::width);
    EXPECT_EQ(p.image.height(), CityPainter::height);
    // Some road: the dark grey of asphalt.
    EXPECT_GT(share(p.image, [](trackcook::Rgba c) {
                return c[0] < 90 && c[1] < 90 && c[2] < 100 && std::abs(c[0] - c[2]) < 20 && std::abs(c[0] - c[1]) < 20;
              }), 0.01) << "track " << i;
  }
  // The two Surabaya routes differ where their laps do; the three drag strips share a plan but not a scenery.
  for (std::size_t i = 0; i < pictures->size(); ++i)
    for (std::size_t j = i + 1; j < pictures->size(); ++j)
      EXPECT_GT(difference((*pictures)[i].image, (*pictures)[j].image), 4.0) << "tracks " << i << " and " << j;
}

TEST_F(CityPainterTest, EachPictureHasItsTracksSceneryColours) {
  ASSERT_EQ(pictures->size(), 18u);
  auto sea = [](trackcook::Rgba c) { return c[2] > c[0] + 60 && c[2] > c[1] + 20; };
  auto sand = [](trackcook::Rgba c) { return c[0] > 150 && c[1] > 130 && c[2] < c[1] - 20 && c[0] >= c[1]; };
  auto grass = [](trackcook::Rgba c) { return c[1] > c[0] + 15 && c[1] > c[2] + 15; };
  struct Case {
    int track;
    bool hasSea;
    bool mostlySand;
    bool mostlyGrass;
  };
  const Case cases[] = {
      {2, true, false, true},     // Bali: the coast
      {12, true, false, true},    // Mandalika: the coast behind its fields
      {0, false, false, true},    // Palu: plain fields
      {16, false, true, false},   // the desert strip
      {9, false, false, false},   // the city: concrete
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TrackData::trackName[static_cast<std::size_t>(c.track)]);
    const trackcook::Image& img = (*pictures)[static_cast<std::size_t>(c.track)].image;
    EXPECT_EQ(share(img, sea) > 0.05, c.hasSea);
    EXPECT_EQ(share(img, sand) > 0.5, c.mostlySand);
    EXPECT_EQ(share(img, grass) > 0.5, c.mostlyGrass);
  }
}

TEST_F(CityPainterTest, ATrackWithoutItsDefinitionIsReportedByName) {
  rv::test::TempDir empty("rivora-cities");
  std::vector<std::string> errs;
  EXPECT_TRUE(CityPainter::paintAll(empty.path(), errs).empty());
  ASSERT_GE(errs.size(), 18u);
  int named = 0;
  for (const std::string& e : errs) named += e.find("no track definition \"Palu\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace rivora::uicook
