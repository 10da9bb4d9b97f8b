#include "platform/render/GlMemoryInfo.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace rv {

namespace {

// The extensions' enums, which the core headers do not carry.
constexpr GLenum GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX = 0x9047;  // KB
constexpr GLenum TEXTURE_FREE_MEMORY_ATI = 0x87FC;               // four KB values; the first is the free total

}  // namespace

std::optional<int> GlMemoryInfo::queryMB() {
  // Asking GL for anything without a current context is undefined; headless runs have none.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return std::nullopt;
  GLint kb[4] = {0, 0, 0, 0};
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, kb);
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    glGetIntegerv(TEXTURE_FREE_MEMORY_ATI, kb);
  } else {
    return std::nullopt;
  }
  if (glGetError() != GL_NO_ERROR || kb[0] <= 0) return std::nullopt;
  return kb[0] / 1024;
}

}  // namespace rv
