// Drive scripts are files a person writes: the reader must refuse any bytes with a reason, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/DriveScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rivora::DriveScript script = rivora::DriveScript::parse(text);
  // Every line is either a step or an error, never both; the counts cannot exceed the lines.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (script.steps.size() + script.errors.size() > lines) __builtin_trap();
  for (const auto& step : script.steps)
    if (step.line < 1 || static_cast<std::size_t>(step.line) > lines) __builtin_trap();
  return 0;
}
