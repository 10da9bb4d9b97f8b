#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace rv {
namespace {

struct LogState {
  LogLevel threshold = LogLevel::Info;
  Log::Sink sink;
  std::FILE* file = nullptr;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::setThreshold(LogLevel level) { state().threshold = level; }
LogLevel Log::threshold() { return state().threshold; }

bool Log::openFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  if (state().file) std::fclose(state().file);
  state().file = f;
  return true;
}

Log::Sink Log::setSink(Sink sink) {
  Sink old = std::move(state().sink);
  state().sink = std::move(sink);
  return old;
}

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::emit(LogLevel level, const std::string& text) {
  LogState& s = state();
  if (s.sink) {
    s.sink(level, text);
    return;
  }
  std::FILE* out = s.file ? s.file : stderr;
  std::fprintf(out, "[%s] %s\n", levelName(level), text.c_str());
  std::fflush(out);
}

LogCapture::LogCapture() : previousThreshold_(Log::threshold()) {
  Log::setThreshold(LogLevel::Debug);
  previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
    text_.append(line);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() {
  Log::setSink(std::move(previous_));
  Log::setThreshold(previousThreshold_);
}

int LogCapture::count(LogLevel atLeast) const {
  int n = 0;
  for (const Line& l : lines_) n += l.level >= atLeast ? 1 : 0;
  return n;
}

int LogCapture::countContaining(std::string_view needle) const {
  int n = 0;
  for (const Line& l : lines_) n += l.text.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

void LogCapture::clear() {
  lines_.clear();
  text_.clear();
}

}  // namespace rv
