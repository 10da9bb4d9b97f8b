// The records table's text inside its seal: what reads writes back to the same book.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/RecordBook.h"
#include "platform/resources/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  nlohmann::json j;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(rivora::fuzz::text(data, size), j, failure)) return 0;
  std::string error;
  const std::optional<rivora::RecordBook> book = rivora::RecordBook::fromJson(j, error);
  if (!book) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::optional<rivora::RecordBook> again = rivora::RecordBook::fromJson(book->toJson(), error);
  if (!again || again->toJson() != book->toJson()) __builtin_trap();
  for (const auto& [key, table] : book->tables())
    if (table.best.size() > rivora::RecordTable::size) __builtin_trap();
  return 0;
}
