#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

bool parseSeed(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

void CommandLine::registerCommand(std::string name, std::string usage, std::string summary, Handler handler) {
  commands_[std::move(name)] = Command{std::move(usage), std::move(summary), std::move(handler)};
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
    if (!Log::openFile(*options.logFile)) {
      std::fprintf(stderr, "rivora: cannot open log file %s\n", options.logFile->c_str());
      return 2;
    }
    Log::setThreshold(LogLevel::Debug);
  }
  return it->second.handler ? runWith(it->second.handler, options, rest) : 2;
}

int CommandLine::runWith(const Handler& handler, const GlobalOptions& options, const std::vector<std::string>& rest) {
  Application app(Application::settingsFrom(options));
  if (setup_) setup_(app);
  CommandContext context{app, rest, [this, options] {
    auto fresh = std::make_unique<Application>(Application::settingsFrom(options));
    if (setup_) setup_(*fresh);
    return fresh;
  }};
  return handler(context);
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
