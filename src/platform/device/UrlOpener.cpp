#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace rv {

namespace {

bool launching_ = false;

std::string& last() {
  static std::string url;
  return url;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void UrlOpener::setLaunching(bool launching) { launching_ = launching; }
bool UrlOpener::launching() { return launching_; }

bool UrlOpener::isOpenable(std::string_view url) {
  if (url.size() > maxLength) return false;
  std::string_view rest;
  if (startsWith(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWith(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (const char c : url)
    if (c <= ' ' || c >= 127) return false;  // blanks, control characters and anything beyond ASCII
  return true;
}

bool UrlOpener::open(std::string_view url) {
  if (!isOpenable(url)) {
    Log::warning("UrlOpener: refused a link that is not a plain http(s) address (", url.size(), " characters)");
    return false;
  }
  last().assign(url);
  if (!launching_) {
    Log::debug("UrlOpener: would open ", url);
    return true;
  }
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::warning("UrlOpener: xdg-open could not be started");
    return false;
  }
  Log::debug("UrlOpener: opening ", url);
  // The handler returns once it has passed the address on; reap it off the game's thread.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

const std::string& UrlOpener::lastUrl() { return last(); }

void UrlOpener::reset() {
  launching_ = false;
  last().clear();
}

}  // namespace rv
