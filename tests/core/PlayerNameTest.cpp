// The rider's name as typed: what is kept, what is taken out or marked, and when it is "Player".
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerName.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

namespace rivora {
namespace {

TEST(PlayerName, IsStoredAsTypedSaveControlCharactersUndrawableOnesAndTheLengthCap) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case c : {
           Case{"Budi", "Budi"},
           Case{"  Budi  ", "  Budi  "},              // surrounding spaces kept
           Case{"Siti Rahma", "Siti Rahma"},
           Case{"", "Player"},
           Case{"      ", "Player"},                  // only spaces
           Case{" \t \n ", "Player"},                 // only white space and controls
           Case{"Bu\tdi\n", "Budi"},                   // control characters taken out
           Case{"A\x7f" "B\xc2\x85" "C", "ABC"},       // DEL and a C1 control (NEL)
           Case{"Jos\xc3\xa9", "Jos\xc3\xa9"},          // Latin-1: the font draws it
           Case{"\xe5\xa4\xaa\xe9\x83\x8e", "??"},     // two CJK characters: each marked, none dropped
           Case{"Rider\xf0\x9f\x8f\x8d", "Rider?"},     // an emoji
           Case{"ab\xff" "cd", "ab?cd"},               // a malformed byte
           Case{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},   // capped at twelve characters
           Case{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // characters, not bytes
           Case{"\t\t\t\t\t\t\t\t\t\t\t\t\tLongNameAfterTabs", "LongNameAfte"},  // controls do not count
       }) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PlayerName::stored(c.typed), c.stored);
  }
}

TEST(PlayerName, ACleanedNameIsDrawableAndWithinTheCapWhateverTheBytes) {
  // Every byte value in runs from each seventh: the result holds only drawable characters, within the cap, and
  // cleaning it again changes nothing.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t start = 0; start < all.size(); start += 7) {
    const std::string name = PlayerName::stored(all.substr(start, 40));
    EXPECT_LE(rv::utf8::length(name), PlayerName::maxLength);
    for (std::size_t i = 0; i < name.size();) {
      const char32_t c = rv::utf8::next(name, i);
      EXPECT_FALSE(PlayerName::isControl(c));
      EXPECT_TRUE(rv::UIFont::bakes(c));
    }
    EXPECT_EQ(PlayerName::stored(name), name) << "a saved name comes back unchanged on the next launch";
  }
}

}  // namespace
}  // namespace rivora
