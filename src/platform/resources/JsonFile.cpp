#include "platform/resources/JsonFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace rv {

bool JsonFile::parse(const std::string& bytes, const std::string& file, nlohmann::json& out) {
  try {
    out = nlohmann::json::parse(bytes);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names the line and column.
    std::string_view what = e.what();
    if (const std::size_t close = what.find("] "); what.starts_with("[json.exception") && close != what.npos)
      what.remove_prefix(close + 2);
    Log::error(file, ": not valid JSON: ", what);
    return false;
  }
}

std::string JsonFile::pointer(std::string_view base, std::string_view key) {
  std::string out(base);
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonFile::pointer(std::string_view base, std::size_t index) {
  return std::string(base) + '/' + std::to_string(index);
}

void JsonFile::error(std::string_view file, std::string_view pointer, std::string_view message) {
  Log::error(file, ": ", pointer.empty() ? std::string_view("/") : pointer, ": ", message);
}

}  // namespace rv
