#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine log. Lines go to stderr, or to the file given by `--log FILE`. Levels below the threshold are dropped
/// before their text is formatted. A sink can be installed (tests capture lines with it).
///
/// Never log secrets: preference keys, decrypted values and stored text stay out of the log.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <typename... Args>
  static void debug(const Args&... args) { write(LogLevel::Debug, args...); }
  template <typename... Args>
  static void info(const Args&... args) { write(LogLevel::Info, args...); }
  template <typename... Args>
  static void warning(const Args&... args) { write(LogLevel::Warning, args...); }
  template <typename... Args>
  static void error(const Args&... args) { write(LogLevel::Error, args...); }

  template <typename... Args>
  static void write(LogLevel level, const Args&... args) {
    if (level < threshold()) return;
    std::ostringstream s;
    (s << ... << args);
    emit(level, s.str());
  }

  static void setThreshold(LogLevel level);
  static LogLevel threshold();
  /// Writes to `path` (appending) instead of stderr; false when the file cannot be opened.
  static bool openFile(const std::string& path);
  /// Replaces the output; an empty sink restores stderr / the file. Returns the previous sink.
  static Sink setSink(Sink sink);
  static const char* levelName(LogLevel level);

 private:
  static void emit(LogLevel level, const std::string& text);
};

/// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  int count(LogLevel atLeast) const;
  int countContaining(std::string_view needle) const;
  void clear();

 private:
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines_;
  std::string text_;
  Log::Sink previous_;
  LogLevel previousThreshold_;
};

}  // namespace rv
