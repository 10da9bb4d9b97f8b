#include "platform/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rv {
namespace {

TEST(Key, EveryKeyHasADistinctNameThatLooksItUp) {
  std::set<std::string> seen;
  for (int i = 1; i < keyCount; ++i) {
    const Key k = static_cast<Key>(i);
    const std::string name(keyName(k));
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(keyFromName(name), k) << name;
  }
}

TEST(Key, NamesBindingsUse) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"space", Key::Space},      {"SPACE", Key::Space},         {"Left Shift", Key::LeftShift},
      {"right ctrl", Key::RightControl}, {"escape", Key::Escape}, {"up", Key::UpArrow},
      {"a", Key::A},              {"z", Key::Z},                 {"0", Key::Alpha0},
      {"9", Key::Alpha9},         {"f12", Key::F12},             {"return", Key::Return},
      {"", Key::None},            {"spacebar", Key::None},       {"f13", Key::None},
      {"none", Key::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
}

}  // namespace
}  // namespace rv
