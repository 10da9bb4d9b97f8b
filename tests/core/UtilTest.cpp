#include <gtest/gtest.h>

#include "core/Util.h"

namespace rivora {
namespace {

TEST(UtilTest, LineEndsAndBlankLinesDoNotChangeTheRows) {
  const std::vector<std::string> rows{"head", "a,1", "b,,2"};
  for (const char* text : {"head\na,1\nb,,2", "head\na,1\nb,,2\n", "\nhead\n\na,1\n\n\nb,,2\n\n",
                           "head\r\na,1\r\nb,,2\r\n", "head\r\n\r\na,1\r\nb,,2\r\n\r\n"}) {
    EXPECT_EQ(Util::split_data(text), rows) << text;
  }
  EXPECT_TRUE(Util::split_data("").empty());
  EXPECT_TRUE(Util::split_data("\r\n\r\n").empty());
}

TEST(UtilTest, NumberedLinesCountBlankLinesToo) {
  const std::vector<TextLine> lines = Util::splitNumbered("a\r\n\r\nb\r\nc");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[1].number, 3);
  EXPECT_EQ(lines[2].number, 4);
  EXPECT_EQ(lines[2].text, "c");
}

TEST(UtilTest, SplitKeepsEmptyFieldsAndDoesNotTrim) {
  EXPECT_EQ(Util::split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(Util::split(" x , y", ','), (std::vector<std::string>{" x ", " y"}));
  EXPECT_EQ(Util::split("", ','), std::vector<std::string>{""});
  EXPECT_EQ(Util::split("5-10-20", '-'), (std::vector<std::string>{"5", "10", "20"}));
}

TEST(UtilTest, NumberParsing) {
  const struct {
    const char* text;
    bool isInt;
    int intValue;
    bool isFloat;
    float floatValue;
  } cases[] = {
      {"12", true, 12, true, 12.f},      {" 12\r", true, 12, true, 12.f}, {"+5", true, 5, true, 5.f},
      {"-3", true, -3, true, -3.f},      {"99.9", false, 0, true, 99.9f}, {"1e3", false, 0, true, 1000.f},
      {"", false, 0, false, 0.f},        {"abc", false, 0, false, 0.f},   {"3x", false, 0, false, 0.f},
      {"99999999999", false, 0, true, 99999999999.f},                     {"nan", false, 0, false, 0.f},
      {"1,5", false, 0, false, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int i = -7;
    float f = -7.f;
    EXPECT_EQ(Util::parseInt(c.text, i), c.isInt);
    EXPECT_EQ(i, c.isInt ? c.intValue : -7) << "a failed parse leaves the output alone";
    EXPECT_EQ(Util::parseFloat(c.text, f), c.isFloat);
    EXPECT_FLOAT_EQ(f, c.isFloat ? c.floatValue : -7.f);
  }
}

}  // namespace
}  // namespace rivora
