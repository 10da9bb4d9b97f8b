#include <sys/stat.h>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

using namespace prefstest;

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kNonceBytes = 24;

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

class EncryptedPrefsTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / kFileName;
  fs::path keyFile = dir / storeName(".key");
  EncryptedPrefs open() { return EncryptedPrefs(dir.path(), kFileName); }
};

TEST_F(EncryptedPrefsTest, KeyFileIsOwnerOnlyFromTheStartAndKept) {
  // With no umask to narrow it, any mode but the one given at creation would show.
  const mode_t previous = ::umask(0);
  std::string key;
  {
    EncryptedPrefs store = open();
    ::umask(previous);
    EXPECT_EQ(store.keyFilePath(), keyFile);
    ASSERT_TRUE(fs::is_regular_file(keyFile));
    EXPECT_EQ(modeOf(keyFile), 0600u);
    key = readBytes(keyFile);
    EXPECT_EQ(key.size(), 32u);
    store.setInt("gen", 1);
    ASSERT_TRUE(store.save());
  }
  EXPECT_EQ(open().getInt("gen"), 1);
  EXPECT_EQ(readBytes(keyFile), key) << "reopening must not replace the key";
}

TEST_F(EncryptedPrefsTest, StoredTextIsNowhereInTheFileOrTheLog) {
  LogCapture log;
  {
    EncryptedPrefs store = open();
    store.setString("favourite-rider", "Zoë-plaintext-marker");
    store.setInt("highscore", 987654321);
    ASSERT_TRUE(store.save());
  }
  const std::string bytes = readBytes(file);
  for (const char* needle : {"favourite-rider", "Zoë-plaintext-marker", "987654321", "highscore", "values"}) {
    EXPECT_EQ(bytes.find(needle), std::string::npos) << needle;
  }
  // Damage it so the open path logs too; still nothing stored, and not the key, reaches the log.
  writeBytes(file, bytes.substr(0, bytes.size() - 1));
  { EncryptedPrefs store = open(); }
  EXPECT_GT(log.count(LogLevel::Error), 0);
  for (const std::string& needle : {std::string("favourite-rider"), std::string("Zoë-plaintext-marker"),
                                    std::string("987654321"), readBytes(keyFile)}) {
    EXPECT_EQ(log.text().find(needle), std::string::npos);
  }
}

TEST_F(EncryptedPrefsTest, EverySaveUsesAFreshNonce) {
  EncryptedPrefs store = open();
  store.setInt("gen", 1);
  ASSERT_TRUE(store.save());
  const std::string first = readBytes(file);
  store.setInt("gen", 1);
  ASSERT_TRUE(store.save());
  const std::string second = readBytes(file);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first.substr(0, kHeaderBytes), second.substr(0, kHeaderBytes));
  EXPECT_NE(first.substr(kHeaderBytes, kNonceBytes), second.substr(kHeaderBytes, kNonceBytes));
  EXPECT_NE(first.substr(kHeaderBytes + kNonceBytes), second.substr(kHeaderBytes + kNonceBytes));
}

TEST_F(EncryptedPrefsTest, OneFlippedByteAnywhereFailsAuthentication) {
  struct Case {
    const char* where;
    std::size_t offset;  // from the start; SIZE_MAX counts back from the end
  };
  const Case cases[] = {
      {"magic", 0}, {"format version", kHeaderBytes - 1}, {"nonce", kHeaderBytes},
      {"first ciphertext byte", kHeaderBytes + kNonceBytes}, {"tag", SIZE_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir caseDir;
    {
      EncryptedPrefs store(caseDir.path(), kFileName);
      store.setString("name", "Ana");
      ASSERT_TRUE(store.save());
    }
    const fs::path path = caseDir / kFileName;
    std::string bytes = readBytes(path);
    const std::size_t at = c.offset == SIZE_MAX ? bytes.size() - 1 : c.offset;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    writeBytes(path, bytes);

    LogCapture log;
    EncryptedPrefs store(caseDir.path(), kFileName);
    EXPECT_FALSE(store.hasKey("name"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.text().find(path.string()), std::string::npos) << "the report names the file";
    std::vector<fs::path> aside = filesStartingWith(caseDir.path(), storeName(".corrupt-"));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
  }
}

TEST_F(EncryptedPrefsTest, LostOrWrongKeyMovesTheSealedFilesAside) {
  struct Case {
    const char* name;
    void (*breakKey)(const fs::path& keyFile);
    bool keyMovedAside;
  };
  const Case cases[] = {
      {"key file missing", [](const fs::path& k) { fs::remove(k); }, false},
      {"key file cut short", [](const fs::path& k) { writeBytes(k, readBytes(k).substr(0, 10)); }, true},
      {"another key", [](const fs::path& k) { writeBytes(k, std::string(32, 'k')); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const fs::path path = caseDir / kFileName;
    const fs::path key = caseDir / storeName(".key");
    {
      EncryptedPrefs store(caseDir.path(), kFileName);
      for (int g = 1; g <= 2; ++g) {
        store.setInt("gen", g);
        ASSERT_TRUE(store.save());
      }
    }
    c.breakKey(key);

    LogCapture log;
    {
      EncryptedPrefs store(caseDir.path(), kFileName);
      EXPECT_FALSE(store.hasKey("gen")) << "no copy opens without its key";
      // The store file and its one backup are each reported once; a broken key file is reported too.
      EXPECT_EQ(log.count(LogLevel::Error), c.keyMovedAside ? 3 : 2) << log.text();
      EXPECT_EQ(filesStartingWith(caseDir.path(), storeName(".corrupt-")).size(), 1u);
      EXPECT_EQ(filesStartingWith(caseDir.path(), storeName(".bak1.corrupt-")).size(), 1u);
      EXPECT_EQ(filesStartingWith(caseDir.path(), storeName(".key.corrupt-")).size(),
                c.keyMovedAside ? 1u : 0u);
      EXPECT_EQ(readBytes(key).size(), 32u);
      EXPECT_EQ(modeOf(key), 0600u);
      store.setInt("gen", 5);
      ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(EncryptedPrefs(caseDir.path(), kFileName).getInt("gen"), 5);
  }
}

}  // namespace
}  // namespace rv
