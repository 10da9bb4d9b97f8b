#pragma once
#include <optional>

namespace rv {

/// The graphics memory the GL driver reports through a vendor extension: GL_NVX_gpu_memory_info (the dedicated
/// video memory) or GL_ATI_meminfo (the free texture memory, the nearest it says). Most drivers, llvmpipe among
/// them, have neither; then there is no answer.
class GlMemoryInfo {
 public:
  GlMemoryInfo() = delete;
  /// MB, from the GL context current on this thread; nullopt without a context or without either extension.
  static std::optional<int> queryMB();
};

}  // namespace rv
