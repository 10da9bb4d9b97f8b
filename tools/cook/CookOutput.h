#pragma once
// Writing the cook tools' output files, the one way they all share: the folder made as needed, the file replaced
// whole, and a failure added to the cook's error list rather than thrown. Header only, like CookInput.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace rivora::cook {

class CookOutput {
 public:
  /// Writes `bytes` to `file`; false, with the reason in `errors`, when it cannot be written.
  static bool write(const std::filesystem::path& file, const std::string& bytes, std::vector<std::string>& errors) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      errors.push_back(file.string() + ": cannot be written");
      return false;
    }
    return true;
  }
  static bool write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                    std::vector<std::string>& errors) {
    return write(file, std::string(bytes.begin(), bytes.end()), errors);
  }
};

}  // namespace rivora::cook
