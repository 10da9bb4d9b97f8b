#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/core/Log.h"

namespace rivora::fuzz {

/// The input as text, as the readers take it.
inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

/// Drops every log line once: the readers report each damaged input, and formatting millions of lines to stderr
/// would be most of a run. The lines are still formatted, so the reporting code runs too. RIVORA_FUZZ_LOG=1 keeps
/// them, to see what the readers said about one input.
inline void quietLog() {
  static const bool once = [] {
    if (const char* keep = std::getenv("RIVORA_FUZZ_LOG"); keep && *keep == '1') return false;
    rv::Log::setSink([](rv::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

/// A scratch folder of this process, for the readers that only read files; removed by the caller's cleanup.
inline const std::filesystem::path& scratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::temp_directory_path() /
                                 ("rivora-fuzz-" + std::to_string(static_cast<long long>(getpid())));
    std::filesystem::create_directories(base);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratchDir(), ec);
    });
    return base;
  }();
  return dir;
}

}  // namespace rivora::fuzz
