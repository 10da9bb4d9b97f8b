#include <climits>

#include "platform/core/Log.h"
#include "PrefsTestSupport.h"

namespace rv {
namespace {

using namespace prefstest;

template <typename Store>
class PrefsRoundTripTest : public ::testing::Test {
 protected:
  TempDir dir;
  Store open() { return Store(dir.path(), kFileName); }
};

using StoreTypes = ::testing::Types<EncryptedPrefs, PlainPrefs>;
TYPED_TEST_SUITE(PrefsRoundTripTest, StoreTypes);

TYPED_TEST(PrefsRoundTripTest, ValuesSurviveReopening) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"laps", 3}, {"", -1}, {"lowest", INT_MIN}, {"highest", INT_MAX}, {"zero", 0}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"rider", "Zoë \"Quick\" O'Neil"},
      {"empty", ""},
      {"lines", "one\ntwo\r\n\tthree \\ end"},
      {"ключ", "значение 🏍️ 日本語"},
      {"nul", std::string("a\0b", 3)},
      {"{\"json\":1}", "}]\"\\u0000"},
  };
  {
    TypeParam store = this->open();
    for (const auto& [k, v] : ints) store.setInt(k, v);
    for (const auto& [k, v] : strings) store.setString(k, v);
    ASSERT_TRUE(store.save());
  }
  TypeParam reopened = this->open();
  for (const auto& [k, v] : ints) {
    EXPECT_TRUE(reopened.hasKey(k)) << k;
    EXPECT_EQ(reopened.getInt(k, 42), v) << k;
  }
  for (const auto& [k, v] : strings) {
    EXPECT_TRUE(reopened.hasKey(k)) << k;
    EXPECT_EQ(reopened.getString(k, "default"), v) << k;
  }
}

TYPED_TEST(PrefsRoundTripTest, MissingKeysAndOtherTypesGiveTheDefault) {
  {
    TypeParam store = this->open();
    store.setInt("laps", 5);
    store.setString("name", "Ana");
    store.setInt("retyped", 7);
    store.setString("retyped", "now text");
    ASSERT_TRUE(store.save());
  }
  TypeParam store = this->open();
  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_EQ(store.getInt("missing", 9), 9);
  EXPECT_EQ(store.getString("missing", "dflt"), "dflt");
  EXPECT_EQ(store.getString("laps", "dflt"), "dflt");
  EXPECT_EQ(store.getInt("name", 9), 9);
  // One namespace: the later string replaced the int.
  EXPECT_EQ(store.getInt("retyped", 9), 9);
  EXPECT_EQ(store.getString("retyped"), "now text");
}

TYPED_TEST(PrefsRoundTripTest, DeletionsArePersisted) {
  {
    TypeParam store = this->open();
    store.setInt("a", 1);
    store.setString("b", "two");
    store.setInt("c", 3);
    ASSERT_TRUE(store.save());
  }
  {
    TypeParam store = this->open();
    store.deleteKey("b");
    store.deleteKey("never-there");
    ASSERT_TRUE(store.save());
  }
  {
    TypeParam store = this->open();
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getString("b", "gone"), "gone");
    EXPECT_EQ(store.getInt("c"), 3);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    ASSERT_TRUE(store.save());
  }
  TypeParam store = this->open();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_FALSE(store.hasKey("c"));
}

TYPED_TEST(PrefsRoundTripTest, InvalidUtf8IsRefusedWithoutLoggingIt) {
  const std::string bad = "caf\xe9-secret";  // Latin-1, not UTF-8
  LogCapture log;
  TypeParam store = this->open();
  store.setString("name", bad);
  store.setString(bad, "value");
  store.setInt(bad, 1);
  EXPECT_FALSE(store.hasKey("name"));
  EXPECT_FALSE(store.hasKey(bad));
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_EQ(log.text().find("secret"), std::string::npos);
  store.setString("name", "ok");
  EXPECT_TRUE(store.save());
}

}  // namespace
}  // namespace rv
