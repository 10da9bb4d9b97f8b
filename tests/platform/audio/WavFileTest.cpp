#include <gtest/gtest.h>

#include <string>

#include "platform/audio/WavFile.h"

namespace rv {
namespace {

TEST(WavFile, EncodeThenParseGivesTheSameSamples) {
  WavFile::Data d;
  d.channels = 2;
  d.sampleRate = 44100;
  d.samples = {0, -32768, 32767, 1, -1, 1234};
  const std::string bytes = WavFile::encode(d);
  EXPECT_EQ(bytes.size(), 44u + 12u);
  WavFile::Data back;
  std::string error;
  ASSERT_TRUE(WavFile::parse(bytes, back, error)) << error;
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.sampleRate, 44100);
  EXPECT_EQ(back.samples, d.samples);
}

TEST(WavFile, BadFilesSayWhy) {
  WavFile::Data d;
  d.samples = {1, 2, 3, 4};
  const std::string good = WavFile::encode(d);
  std::string eightBit = good;
  eightBit[34] = 8;
  std::string threeChannels = good;
  threeChannels[22] = 3;
  std::string truncated = good.substr(0, good.size() - 3);
  struct Case {
    std::string bytes;
    const char* says;
  };
  const Case table[] = {{"", "RIFF"},
                        {"RIFF0000WAVX", "RIFF"},
                        {eightBit, "16-bit"},
                        {threeChannels, "channels"},
                        {truncated, "past the end"},
                        {good.substr(0, 36), "no data"}};
  for (const Case& c : table) {
    WavFile::Data out;
    std::string error;
    EXPECT_FALSE(WavFile::parse(c.bytes, out, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rv
