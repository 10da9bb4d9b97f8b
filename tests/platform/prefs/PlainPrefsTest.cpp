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

TEST(PlainPrefsTest, AHandEditedValueOfTheWrongTypeIsDroppedAloneWhileABrokenLayoutFailsTheFile) {
  struct Case {
    const char* text;
    int volume;      // read back, -1 when dropped or the file failed
    bool nameKept;   // "name": "Ana" survived
    bool setAside;   // the whole file was moved aside
  };
  const Case cases[] = {
      {R"({"format": 1, "values": {"volume": 7, "name": "Ana"}})", 7, true, false},
      {R"({"format": 1, "values": {"volume": 7.5, "name": "Ana"}})", -1, true, false},
      {R"({"format": 1, "values": {"volume": 4294967296, "name": "Ana"}})", -1, true, false},
      {R"({"format": 1, "values": {"volume": true, "name": "Ana"}})", -1, true, false},
      {R"({"format": 1, "values": {"volume": null, "name": "Ana"}})", -1, true, false},
      {R"({"format": 1, "values": {"name": "Ana", "volume": [7]}})", -1, true, false},
      {R"({"format": 1, "values": [7]})", -1, false, true},
      {R"({"format": 2, "values": {"volume": 7, "name": "Ana"}})", -1, false, true},
      {R"({"values": {"volume": 7}})", -1, false, true},
      {R"([1, 2, 3])", -1, false, true},
      {R"({"format": 1, "values": {"volume": 7, "name": "An)", -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    writeBytes(dir / kFileName, c.text);
    LogCapture log;
    PlainPrefs store(dir.path(), kFileName);
    EXPECT_EQ(store.getInt("volume", -1), c.volume);
    EXPECT_EQ(store.getString("name", "-"), c.nameKept ? "Ana" : "-");
    EXPECT_EQ(log.count(LogLevel::Error), c.setAside ? 1 : 0);
    EXPECT_EQ(filesStartingWith(dir.path(), storeName(".corrupt-")).size(), c.setAside ? 1u : 0u);
    // What was kept saves again, without the dropped value.
    store.setInt("saved", 1);
    ASSERT_TRUE(store.save());
    PlainPrefs again(dir.path(), kFileName);
    EXPECT_EQ(again.getInt("volume", -1), c.volume);
  }
}

}  // namespace
}  // namespace rv
