#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace rv {

/// The one way the game and its tools read JSON, and helpers shared by the JSON resource formats (prefabs, scenes,
/// materials). Every document is held to JsonLimits while it is parsed, so no reader ever walks a document nested
/// deeper, or holds a number larger, than those bounds.
struct JsonFile {
  /// Why a document was refused. A syntax error has no pointer (the message names the line and column); a
  /// document beyond the limits has the JSON Pointer of the value that broke them.
  struct Failure {
    bool syntax = false;
    std::string pointer;
    std::string message;
  };

  /// Parses `bytes` into `out`; false with `failure` set, nothing logged (for readers that report elsewhere, and
  /// for saved text, which never goes to the log).
  static bool parse(std::string_view bytes, nlohmann::json& out, Failure& failure);
  /// Parses a file's bytes; false with the failure reported against `file` (see describe).
  static bool parse(const std::string& bytes, const std::string& file, nlohmann::json& out);
  /// "file: not valid JSON: what (line, column)" for a syntax error, else "file: /json/pointer: what".
  static std::string describe(std::string_view file, const Failure& failure);

  /// The JSON Pointer of a member or element of the value at `base`: ("/children/0", "name") → "/children/0/name".
  static std::string pointer(std::string_view base, std::string_view key);
  static std::string pointer(std::string_view base, std::size_t index);
  /// Reports "file: pointer: message" as one error line. An empty pointer names the whole document ("/").
  static void error(std::string_view file, std::string_view pointer, std::string_view message);
};

}  // namespace rv
