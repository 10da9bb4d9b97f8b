#include "PrefsTestSupport.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

using namespace prefstest;

TEST(PlainPrefsTest, FileIsReadableJsonAndNoKeyIsMade) {
  TempDir dir;
  {
    PlainPrefs store(dir.path(), kFileName);
    store.setString("name", "Zoë");
    ASSERT_TRUE(store.save());
  }
  EXPECT_NE(readBytes(dir / kFileName).find("\"name\": \"Zoë\""), std::string::npos);
  EXPECT_EQ(filesStartingWith(dir.path(), storeName(".key")).size(), 0u);
}

TEST(PlainPrefsTest, HandEditedFilesAreReadOnlyWhenTheyHoldIntsAndStrings) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {R"({"format": 1, "values": {"volume": 7, "name": "Ana"}})", true},
      {R"({"format": 1, "values": {"volume": 7.5}})", false},
      {R"({"format": 1, "values": {"volume": 4294967296}})", false},
      {R"({"format": 1, "values": {"volume": true}})", false},
      {R"({"format": 1, "values": {"volume": null}})", false},
      {R"({"format": 1, "values": [7]})", false},
      {R"({"format": 2, "values": {"volume": 7}})", false},
      {R"({"values": {"volume": 7}})", false},
      {R"([1, 2, 3])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    writeBytes(dir / kFileName, c.text);
    LogCapture log;
    PlainPrefs store(dir.path(), kFileName);
    EXPECT_EQ(store.getInt("volume", -1), c.accepted ? 7 : -1);
    EXPECT_EQ(log.count(LogLevel::Error), c.accepted ? 0 : 1);
    EXPECT_EQ(filesStartingWith(dir.path(), storeName(".corrupt-")).size(), c.accepted ? 0u : 1u);
  }
}

}  // namespace
}  // namespace rv
