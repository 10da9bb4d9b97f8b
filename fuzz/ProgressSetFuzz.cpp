// `rivora progress` arguments come from a person at a shell: the reader must refuse any words with a reason, never
// crash, and never let through a value outside its key's range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ProgressSetParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One argument per line (a line break or NUL ends a word).
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n' || c == '\0')
      args.emplace_back();
    else
      args.back() += c;
  }
  const rivora::ProgressSetParser::Result r = rivora::ProgressSetParser::parse(args);
  if (r.assignments.size() + r.errors.size() > args.size() + 1) __builtin_trap();
  for (const auto& a : r.assignments) {
    if (a.rule.kind == rivora::ProgressKeys::Kind::Text) {
      if (a.text.size() > static_cast<size_t>(a.rule.max)) __builtin_trap();
    } else if (a.number < a.rule.min || a.number > a.rule.max) {
      __builtin_trap();
    }
  }
  return 0;
}
