// Where a run keeps its files: with --save-dir everything stays under that folder (the cache too), else the
// user's XDG folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"

namespace rv {
namespace {

/// Sets an environment variable for the test's length (null: unset), restoring it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ApplicationSettingsTest, TheCacheFolderFollowsTheSaveFolderOrElseTheUsersCacheFolder) {
  struct Case {
    const char* saveDir;
    const char* xdgCache;
    const char* home;
    std::filesystem::path cache;
  };
  const Case cases[] = {
      {"/tmp/run", "/x/cache", "/home/p", "/tmp/run/cache"},
      {nullptr, "/x/cache", "/home/p", "/x/cache/rivora"},
      {nullptr, "", "/home/p", "/home/p/.cache/rivora"},
      {nullptr, nullptr, "/home/p", "/home/p/.cache/rivora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache.string());
    ScopedEnv xdg("XDG_CACHE_HOME", c.xdgCache);
    ScopedEnv home("HOME", c.home);
    GlobalOptions options;
    if (c.saveDir) options.saveDir = c.saveDir;
    EXPECT_EQ(Application::settingsFrom(options).cacheDir, c.cache);
  }
}

}  // namespace
}  // namespace rv
