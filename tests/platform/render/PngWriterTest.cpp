#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../resources/ResourcesTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

TEST(PngWriterTest, AWrittenImageDecodesToTheSamePixels) {
  const Texture image(3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,  //
                             1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 6});
  restest::TempDir dir;
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(PngWriter::write(image, file));
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto back = Texture::decode(bytes.str(), file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), image.pixels());
}

TEST(PngWriterTest, AnUnwritableFileIsReported) {
  const Texture image(1, 1, {1, 2, 3, 4});
  LogCapture log;
  EXPECT_FALSE(PngWriter::write(image, "/nonexistent-folder/shot.png"));
  EXPECT_EQ(log.countContaining("/nonexistent-folder/shot.png: cannot write the image"), 1) << log.text();
  EXPECT_TRUE(PngWriter::encode(Texture()).empty());
}

}  // namespace
}  // namespace rv
