#pragma once
// Reading a config record declared with nlohmann's field macros
// (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT and friends). Include it only in the .cpp of a configure.
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/resources/FieldReader.h"

namespace rv {

/// Reads the record under `key` with its from_json; a value that does not fit is reported as a wrong field and
/// leaves `out` as it was. Keys of the record that from_json ignores are not checked.
template <typename T>
bool readRecord(FieldReader& reader, std::string_view key, T& out) {
  const nlohmann::json* v = reader.raw(key);
  if (!v) return false;
  try {
    T value = out;
    v->get_to(value);
    out = std::move(value);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // Keep the library's message but not its "[json.exception.type_error.302] " prefix.
    std::string_view what = e.what();
    if (const std::size_t close = what.find("] "); close != what.npos) what.remove_prefix(close + 2);
    reader.fail(key, what);
    return false;
  }
}

}  // namespace rv
