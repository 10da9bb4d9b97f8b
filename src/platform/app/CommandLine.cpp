#include "platform/app/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/prefs/SaveFolderLock.h"

namespace rv {
namespace {

bool parseSeed(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

bool parseSeconds(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && out >= 0.0 && out <= 3600.0;
  } catch (const std::exception&) {
    return false;
  }
}

// The log file must take a line now: a log that cannot be written (a full disk, /dev/full, a folder) is refused
// before anything runs rather than losing every line of the run.
bool logIsWritable(const std::string& path, std::string& error) {
  // O_NONBLOCK: a FIFO with nobody reading it fails here instead of hanging the start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "a");
  if (!f) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  const bool wrote = std::fprintf(f, "[info] rivora %s: log opened\n", BuildInfo::version()) > 0 &&
                     std::fflush(f) == 0 && !std::ferror(f);
  const int err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) error = std::strerror(wrote ? errno : err);
  return wrote && closed;
}

}  // namespace

bool isOptionWord(const std::string& word) { return word.starts_with("--") || word == "-h"; }

void CommandLine::registerCommand(std::string name, std::string usage, std::string summary, Handler handler,
                                  SaveUse saves, WritesWith writesWith) {
  commands_[std::move(name)] =
      Command{std::move(usage), std::move(summary), std::move(handler), saves, std::move(writesWith)};
}

const CommandLine::Handler* CommandLine::find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second.handler;
}

bool CommandLine::parseGlobal(const std::vector<std::string>& argv, GlobalOptions& out, std::string& command,
                              std::vector<std::string>& rest, std::string& error) {
  command.clear();
  rest.clear();
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    auto takeValue = [&](std::string& value) {
      if (i + 1 >= argv.size() || argv[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      if (isOptionWord(argv[i + 1])) {
        error = a + " needs a value, not the option " + argv[i + 1];
        return false;
      }
      value = argv[++i];
      return true;
    };
    std::string value;
    if (a == "--version") {
      out.version = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--save-dir") {
      if (!takeValue(value)) return false;
      out.saveDir = value;
    } else if (a == "--content") {
      if (!takeValue(value)) return false;
      out.content = value;
    } else if (a == "--log") {
      if (!takeValue(value)) return false;
      out.logFile = value;
    } else if (a == "--seed") {
      if (!takeValue(value)) return false;
      std::uint64_t seed = 0;
      if (!parseSeed(value, seed)) {
        error = "--seed needs a whole number, not \"" + value + "\"";
        return false;
      }
      out.seed = seed;
    } else if (a == "--save-wait") {
      if (!takeValue(value)) return false;
      if (!parseSeconds(value, out.saveWaitSeconds)) {
        error = "--save-wait needs seconds from 0 to 3600, not \"" + value + "\"";
        return false;
      }
    } else if (a == "--clock") {
      if (!takeValue(value)) return false;
      out.clock = LocalDateTime::parse(value);
      if (!out.clock) {
        error = "--clock needs a local time YYYY-MM-DDTHH:MM:SS, not \"" + value + "\"";
        return false;
      }
    } else if (command.empty() && !a.empty() && a[0] != '-') {
      command = a;
    } else {
      rest.push_back(a);  // the sub-command's own argument
    }
  }
  return true;
}

std::string CommandLine::usage() const {
  std::ostringstream s;
  s << "usage: rivora [global options] <command> [command options]\n\n"
       "global options (anywhere on the line):\n"
       "  --version         print the version and exit\n"
       "  --save-dir DIR    keep all saved state in DIR\n"
       "  --content DIR     read content from DIR instead of the source content folder\n"
       "  --log FILE        write debug lines to FILE\n"
       "  --seed N          seed of the gameplay random generator\n"
       "  --save-wait S     wait up to S seconds (default 10) for another rivora to leave the save folder\n"
       "  --clock YYYY-MM-DDTHH:MM:SS\n"
       "                    start the wall clock (day checks, dates, timers) at this local time\n\n"
       "commands:\n";
  for (const auto& [name, c] : commands_) {
    s << "  " << c.usage << "\n      " << c.summary << "\n";
  }
  return s.str();
}

int CommandLine::run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  GlobalOptions options;
  std::string command, error;
  std::vector<std::string> rest;
  if (!parseGlobal(args, options, command, rest, error)) {
    std::fprintf(stderr, "rivora: %s\n\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (options.version) {
    std::printf("rivora %s\n", BuildInfo::version());
    return 0;
  }
  if (options.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  if (command.empty()) command = "play";
  auto it = commands_.find(command);
  if (it == commands_.end()) {
    std::fprintf(stderr, "rivora: unknown command \"%s\"\n\n%s", command.c_str(), usage().c_str());
    return 2;
  }
  if (options.logFile) {
    std::string why;
    if (!logIsWritable(*options.logFile, why) || !Log::openFile(*options.logFile)) {
      std::fprintf(stderr, "rivora: cannot write the log file %s (%s)\n", options.logFile->c_str(), why.c_str());
      return 2;
    }
    Log::setThreshold(LogLevel::Debug);
  }
  return it->second.handler ? runWith(it->second, options, rest) : 2;
}

int CommandLine::runWith(const Command& command, const GlobalOptions& options, const std::vector<std::string>& rest) {
  const Application::Settings settings = Application::settingsFrom(options);
  // Held until the command is done: a game that could not keep what it wins must not start.
  std::unique_ptr<SaveFolderLock> lock;
  const SaveUse saves = command.writesWith && command.writesWith(rest) ? SaveUse::Write : command.saves;
  if (saves != SaveUse::None) {
    std::string error;
    const SaveFolderLock::Mode mode =
        saves == SaveUse::Read ? SaveFolderLock::Mode::Shared : SaveFolderLock::Mode::Exclusive;
    lock = SaveFolderLock::acquire(settings.saveDir, mode, options.saveWaitSeconds, error, [](const std::string& why) {
      std::fprintf(stderr, "rivora: %s\n", why.c_str());
    });
    if (!lock) {
      std::fprintf(stderr, "rivora: %s\n", error.c_str());
      return 2;
    }
  }
  Application app(settings);
  if (setup_) setup_(app);
  CommandContext context{app, rest,
                         [this, settings] {
                           auto fresh = std::make_unique<Application>(settings);
                           if (setup_) setup_(*fresh);
                           return fresh;
                         },
                         [this, settings](const std::filesystem::path& saveDir) {
                           Application::Settings other = settings;
                           other.saveDir = saveDir;
                           other.cacheDir = saveDir / "cache";
                           auto fresh = std::make_unique<Application>(other);
                           if (setup_) setup_(*fresh);
                           return fresh;
                         }};
  return command.handler(context);
}

// ---- ArgReader ----

bool ArgReader::flag(const std::string& name) {
  bool found = false;
  for (std::size_t i = 0; i < args_.size(); ++i)
    if (!used_[i] && args_[i] == name) used_[i] = found = true;
  return found;
}

std::optional<std::string> ArgReader::value(const std::string& name) {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (used_[i] || args_[i] != name) continue;
    used_[i] = true;
    if (i + 1 >= args_.size() || used_[i + 1]) {
      error_ = name + " needs a value";
      return std::nullopt;
    }
    if (isOptionWord(args_[i + 1])) {
      error_ = name + " needs a value, not the option " + args_[i + 1];
      return std::nullopt;
    }
    used_[i + 1] = true;
    return args_[i + 1];
  }
  return std::nullopt;
}

std::optional<int> ArgReader::intValue(const std::string& name) {
  auto v = value(name);
  if (!v) return std::nullopt;
  int out = 0;
  const char* end = v->data() + v->size();
  auto [p, ec] = std::from_chars(v->data(), end, out);
  if (ec != std::errc() || p != end) {
    error_ = name + " needs a whole number, not \"" + *v + "\"";
    return std::nullopt;
  }
  return out;
}

std::optional<double> ArgReader::numberValue(const std::string& name) {
  auto v = value(name);
  if (!v) return std::nullopt;
  try {
    std::size_t used = 0;
    double d = std::stod(*v, &used);
    if (used == v->size()) return d;
  } catch (const std::exception&) {
  }
  error_ = name + " needs a number, not \"" + *v + "\"";
  return std::nullopt;
}

std::vector<std::string> ArgReader::unknown() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args_.size(); ++i)
    if (!used_[i]) out.push_back(args_[i]);
  return out;
}

}  // namespace rv
