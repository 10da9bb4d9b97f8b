// The VR ride's screenshot's options: what it takes, its defaults, and the mistakes it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/VRScreenshot.h"

namespace rivora {
namespace {

TEST(VRScreenshot, ReadsItsOptionsAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* says;  // a part of the error when refused
    bool flat;
    float seconds;
    int width, height;
  };
  // An accepted row lists the values expected back: the first passes only --out, so its 3 seconds
  // and 1280 by 720 are the parser's defaults. Each refused row breaks one rule, such as a width
  // of 8 against the range 16..8192.
  const Case cases[] = {
      {{"--vr", "--out", "a.png"}, true, "", false, 3.f, 1280, 720},
      {{"--vr", "--flat", "--seconds", "0.5", "--width", "640", "--height", "360", "--out", "b.png"}, true, "", true,
       0.5f, 640, 360},
      {{"--vr"}, false, "--out", false, 0.f, 0, 0},
      {{"--vr", "--out", "c.png", "--level", "3"}, false, "not --level", false, 0.f, 0, 0},
      {{"--vr", "--out", "c.png", "--seconds", "-1"}, false, "0..3600", false, 0.f, 0, 0},
      {{"--vr", "--out", "c.png", "--width", "8"}, false, "16..8192", false, 0.f, 0, 0},
      {{"--vr", "--out", "c.png", "--seconds"}, false, "--seconds", false, 0.f, 0, 0},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    const auto o = VRScreenshot::parse(c.args, error);
    // A mismatch has to end the test here, because the checks below read through o.
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      // The false and the zeros that fill out a refused row are never compared.
      continue;
    }
    EXPECT_EQ(o->flat, c.flat);
    EXPECT_FLOAT_EQ(o->seconds, c.seconds);
    EXPECT_EQ(o->width, c.width);
    EXPECT_EQ(o->height, c.height);
    // This holds because each accepted row puts the file name last in its arguments.
    EXPECT_EQ(o->out, c.args.back());
  }
}

}  // namespace
}  // namespace rivora
