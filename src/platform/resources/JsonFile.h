#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace rv {

/// Helpers shared by the JSON resource formats (prefabs, scenes, materials).
struct JsonFile {
  /// Parses a file's bytes; false with the parse error (line and column) reported against `file`.
  static bool parse(const std::string& bytes, const std::string& file, nlohmann::json& out);
  /// The JSON Pointer of a member or element of the value at `base`: ("/children/0", "name") → "/children/0/name".
  static std::string pointer(std::string_view base, std::string_view key);
  static std::string pointer(std::string_view base, std::size_t index);
  /// Reports "file: pointer: message" as one error line. An empty pointer names the whole document ("/").
  static void error(std::string_view file, std::string_view pointer, std::string_view message);
};

}  // namespace rv
