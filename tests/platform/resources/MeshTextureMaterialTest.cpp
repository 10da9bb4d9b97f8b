#include "ResourcesTestSupport.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

using namespace restest;

void expectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

class AssetFormatsTest : public ::testing::Test {
 protected:
  ResourceWorld world;
  Resources& store = world.store;
};

TEST_F(AssetFormatsTest, GlbTakesEveryPrimitiveOfEveryMeshWithNodeTransforms) {
  std::shared_ptr<Mesh> mesh = store.load<Mesh>("models/road");
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->submeshes.size(), 3u);
  EXPECT_EQ(mesh->vertexCount(), 4 + 3 + 3);
  EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
  EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
  EXPECT_EQ(mesh->triangleCount(), 4);

  struct Expected {
    std::uint32_t first, count;
    int material;
  };
  const Expected subs[] = {{0, 6, 0}, {6, 3, 1}, {9, 3, -1}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mesh->submeshes[i].firstIndex, subs[i].first) << i;
    EXPECT_EQ(mesh->submeshes[i].indexCount, subs[i].count) << i;
    EXPECT_EQ(mesh->submeshes[i].materialIndex, subs[i].material) << i;
  }
  // The deck's node moves it 10 m along x; its indices are rebased onto the shared vertex stream.
  expectNear(mesh->positions[mesh->indices[2]], {11, 0, 1}, "deck corner");
  expectNear(mesh->normals[0], {0, 1, 0}, "given normal");
  EXPECT_EQ(mesh->uvs[2], Vector2(1, 1));
  // The post has no node: untransformed, and its missing normals are computed (clockwise seen from -z).
  expectNear(mesh->positions[mesh->indices[7]], {0, 2, 0}, "post top");
  expectNear(mesh->normals[4], {0, 0, -1}, "computed normal");
  // uint32 indices [2, 1, 0] of the last triangle, after the 7 vertices before it.
  EXPECT_EQ(mesh->indices[9], 7u + 2u);
  expectNear(mesh->bounds.min, {-1, 0, 0}, "bounds min");
  expectNear(mesh->bounds.max, {11, 2, 3}, "bounds max");
}

TEST_F(AssetFormatsTest, PngIsRgba8WithTheTopRowFirst) {
  std::shared_ptr<Texture> t = store.load<Texture>("textures/checker");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->pixels().size(), 16u);
  EXPECT_EQ(t->pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(t->pixel(1, 0), 0x00FF00FFu);
  EXPECT_EQ(t->pixel(0, 1), 0x0000FFFFu);
  EXPECT_EQ(t->pixel(1, 1), 0xFFFFFF80u);
}

// Loading reads only the header; the pixels are decoded when first asked for. A file whose header is good and
// whose body is cut off is reported then, and the image keeps its size in opaque white.
TEST_F(AssetFormatsTest, PngPixelsAreDecodedOnFirstUse) {
  std::shared_ptr<Texture> t = store.load<Texture>("textures/checker");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->decoded());
  EXPECT_EQ(t->width(), 2);
  EXPECT_FALSE(t->decoded()) << "the size comes from the header";
  EXPECT_EQ(t->minAlpha(), 0x80);
  EXPECT_TRUE(t->decoded());

  std::ifstream in(world.cooked.path() / "textures" / "checker.png", std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(png.size(), 40u);
  writeFile(world.cooked.path() / "textures" / "cut.png", png.substr(0, 40));  // signature and header chunk only
  LogCapture log;
  std::shared_ptr<Texture> cut = store.load<Texture>("textures/cut");
  ASSERT_TRUE(cut);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
  EXPECT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->height(), 2);
  EXPECT_EQ(cut->pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(cut->pixels().size(), 16u);
  EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
  EXPECT_EQ(log.countContaining("cut.png"), 1) << log.text();
}

// The header alone decides: a file of a few bytes whose header claims a huge image is refused at load, before its
// body (or the white stand-in of a broken one, gigabytes for this one) is ever made. Other formats never reach
// the decoder.
TEST_F(AssetFormatsTest, ImageHeadersBeyondTheLimitsOrNotPngAreRefused) {
  // The PNG signature and an IHDR chunk (8-bit, the given colour type); stb_image checks no CRC and needs no body
  // to read the size.
  auto header = [](std::uint32_t w, std::uint32_t h, std::uint8_t colourType) {
    std::string s = "\x89PNG\r\n\x1a\n";
    auto be32 = [&s](std::uint32_t v) {
      for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    };
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    s += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    be32(0);
    return s;
  };
  struct Case {
    std::uint32_t w, h;
    std::uint8_t colourType;  // 0 grey, 6 RGBA
    bool accepted;
  };
  const Case cases[] = {
      {1600, 1600, 6, true},     // the largest shipped image
      {4096, 4096, 6, true},     // the most pixels
      {8192, 2048, 0, true},     // the longest side
      {8193, 16, 6, false},      // a side too long
      {4097, 4096, 6, false},    // too many pixels
      {32768, 32768, 0, false},  // 4 GiB of RGBA from a 33-byte file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    LogCapture log;
    std::shared_ptr<Texture> t = Texture::decode(header(c.w, c.h, c.colourType), "textures/claim.png");
    EXPECT_EQ(t != nullptr, c.accepted) << log.text();
    if (t) {
      EXPECT_EQ(t->width(), static_cast<int>(c.w));
      EXPECT_FALSE(t->decoded());
    } else {
      EXPECT_EQ(log.countContaining("textures/claim.png: an image of " + std::to_string(c.w) + " x "), 1) << log.text();
    }
  }
  // A good header over a chunk that claims 1.3 GB of a file of a few bytes: the decoder would make room for it all
  // before reading; the body is taken as broken instead.
  {
    LogCapture log;
    std::shared_ptr<Texture> t = Texture::decode(header(64, 64, 6) + "\x52\x72\x1c\x8dIDATxxxx", "textures/claim.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixels().size(), 64u * 64u * 4u);
    EXPECT_EQ(t->pixel(63, 63), 0xFFFFFFFFu);
    EXPECT_EQ(log.countContaining("textures/claim.png: not a readable image: a chunk claims more bytes than the file has"),
              1)
        << log.text();
  }
  // A binary PNM whose height overflows an int in the decoder's header reader, and a well-formed 1 x 1 PNM.
  for (const std::string& other : {std::string("P6 66\f666666666666666666666\0]", 29), std::string("P5 1 1 255 \x80")}) {
    SCOPED_TRACE(other);
    LogCapture log;
    EXPECT_FALSE(Texture::decode(other, "textures/other.png"));
    EXPECT_EQ(log.countContaining("textures/other.png: not a readable image: not a PNG file"), 1) << log.text();
  }
}

TEST_F(AssetFormatsTest, MaterialReadsShaderColoursFloatsAndItsTexture) {
  std::shared_ptr<Material> m = store.load<Material>("materials/Road");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader(), "Standard");
  EXPECT_EQ(m->color(), Color(1.f, 0.5f, 0.25f, 1.f));
  EXPECT_EQ(m->getColor("_EmissionColor"), Color::clear());
  EXPECT_EQ(m->getColor("_Unset"), Color::white());
  EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.3f);
  EXPECT_EQ(m->mainTexture(), store.load<Texture>("textures/checker"));
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.5f, 0.f));
  EXPECT_EQ(m->mainTextureScale(), Vector2(4.f, 1.f));
}

TEST_F(AssetFormatsTest, MaterialWithAMissingTextureLoadsWithoutIt) {
  writeFile(world.cooked.path() / "materials" / "Patchy.mat.json",
            R"({"textures": {"_MainTex": "textures/absent", "_Detail": null}})");
  LogCapture log;
  std::shared_ptr<Material> m = store.load<Material>("materials/Patchy");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->mainTexture());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.countContaining("Patchy.mat.json: /textures/_MainTex: texture \"textures/absent\" not found"), 1)
      << log.text();
}

}  // namespace
}  // namespace rv
