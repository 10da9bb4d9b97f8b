#pragma once
// Reading the cook tools' input files, the one way they all share: a FIFO, a folder or a link loop where a
// definition belongs is refused instead of hanging or throwing, and no JSON (a number beyond a double, a broken
// file) throws out of a parse. Header only, like CookArguments.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rivora::cook {

class CookInput {
 public:
  /// Larger inputs are not definitions (the largest is a few tens of kilobytes): refused before they are read.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  /// The whole of `file`; false with `error` saying why (no file, not a regular file, too large).
  static bool read(const std::filesystem::path& file, std::string& out, std::string& error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; the type is checked right after.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      error = std::strerror(errno);
      return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
      ::close(fd);
      return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
      error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
      ::close(fd);
      return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
      }
      if (n == 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
      if (out.size() > kMaxFileBytes) {
        error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        ::close(fd);
        return false;
      }
    }
    ::close(fd);
    return true;
  }

  /// Reads and parses `file`; false with "file: what" added to `errors`.
  static bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!read(file, text, error)) {
      errors.push_back(file.string() + ": cannot be read: " + error);
      return false;
    }
    try {
      out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      // Parse errors and numbers no double holds (1e999, 400 digits) alike.
      errors.push_back(file.string() + ": not valid JSON: " + e.what());
      return false;
    }
    return true;
  }

  /// The regular files directly in `dir` whose names end in `suffix`, sorted. Anything else of such a name (a
  /// folder, a FIFO, a link that leads nowhere or round in a loop) is reported in `errors` and left out.
  static std::vector<std::filesystem::path> list(const std::filesystem::path& dir, std::string_view suffix,
                                                 std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      std::error_code typeError;
      if (it->is_regular_file(typeError)) {
        files.push_back(it->path());
      } else {
        errors.push_back(it->path().string() + ": is not a regular file" +
                         (typeError ? " (" + typeError.message() + ")" : std::string()));
      }
    }
    if (ec) errors.push_back(dir.string() + ": cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
  }
};

}  // namespace rivora::cook
