#include "platform/device/DeviceMemory.h"

#include <SDL.h>

#include <utility>

#include "platform/render/GlMemoryInfo.h"

namespace rv {

namespace {

DeviceMemory::SystemQuery& systemQuery() {
  static DeviceMemory::SystemQuery q;
  return q;
}

DeviceMemory::GraphicsQuery& graphicsQuery() {
  static DeviceMemory::GraphicsQuery q;
  return q;
}

}  // namespace

int DeviceMemory::systemMB() { return systemQuery() ? systemQuery()() : SDL_GetSystemRAM(); }

std::optional<int> DeviceMemory::graphicsMB() { return graphicsQuery() ? graphicsQuery()() : GlMemoryInfo::queryMB(); }

void DeviceMemory::setSystemQuery(SystemQuery query) { systemQuery() = std::move(query); }
void DeviceMemory::setGraphicsQuery(GraphicsQuery query) { graphicsQuery() = std::move(query); }

}  // namespace rv
