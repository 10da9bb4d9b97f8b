#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Vector3.h"

namespace rv {

/// The 64-bit FNV-1a hash over the bytes fed to it, in order: cheap, allocation-free and the same on every run, for
/// state fingerprints (a race's bikes each second) and seeds taken from names. Values are hashed as their bytes, so
/// -0 and 0 differ, as a bit-exact check wants.
struct Fnv1a {
  std::uint64_t h = 1469598103934665603ull;

  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void add(const Vector3& v) { add(&v, sizeof v); }
  void add(float f) { add(&f, sizeof f); }
  void add(std::string_view text) { add(text.data(), text.size()); }
};

}  // namespace rv
