// The desktop's URL handler: only plain http(s) addresses are handed over, and outside a window run they are only
// logged.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

namespace rv {
namespace {

class UrlOpenerTest : public testing::Test {
 protected:
  void SetUp() override { UrlOpener::reset(); }
  void TearDown() override { UrlOpener::reset(); }
};

TEST_F(UrlOpenerTest, AcceptsOnlyPlainHttpAddressesWithAHost) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.rivora.motoracing", true},
      {"http://localhost:8080/x", true},
      {"https://a", true},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},           // a blank would split in a shell
      {"https://example.com/;rm -rf ~", false},     // and so would this, were it ever given to one
      {"https://example.com/\n--help", false},      // control characters
      {"https://ex\xC3\xA4mple.com/", false},       // beyond ASCII
      {"-https://example.com/", false},             // an option to the handler
      {"https://example.com/" + std::string(UrlOpener::maxLength, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::isOpenable(c.url), c.ok) << c.url;
}

TEST_F(UrlOpenerTest, OutsideAWindowRunAnAddressIsLoggedNotLaunched) {
  ASSERT_FALSE(UrlOpener::launching()) << "the default: tests never open a browser";
  LogCapture log;
  EXPECT_TRUE(UrlOpener::open("https://example.com/page?id=1"));
  EXPECT_EQ(UrlOpener::lastUrl(), "https://example.com/page?id=1");
  EXPECT_EQ(log.countContaining("would open https://example.com/page?id=1"), 1) << log.text();
  EXPECT_FALSE(UrlOpener::open("javascript:alert(1)"));
  EXPECT_EQ(UrlOpener::lastUrl(), "https://example.com/page?id=1") << "a refused address is not taken";
  EXPECT_EQ(log.countContaining("refused"), 1);
}

}  // namespace
}  // namespace rv
