/*
 * Turns each draw call into counters and a record tagged with the current view. A frame must begin
 * first, which empties the lists, and a view must begin before any draw, because the records read
 * the last view's target.
 */
#include "platform/render/NullRenderDevice.h"

namespace rv {

void NullRenderDevice::beginFrame(int, int) {
  stats_ = {};
  drawn_.clear();
  views_.clear();
}

void NullRenderDevice::beginView(const ViewState& view) {
  ++stats_.views;
  views_.push_back(view);
}

void NullRenderDevice::drawSky(const Material& sky) {
  ++stats_.drawCalls;
  stats_.triangles += 1;
  // The view counter was already raised, so subtracting one makes the first view 0.
  drawn_.push_back({stats_.views - 1, nullptr, &sky, ShaderKind::Sky, views_.back().target.get(), false, 0});
}

void NullRenderDevice::drawMesh(const DrawItem& item) {
  ++stats_.drawCalls;
  stats_.triangles += item.indexCount / 3;
  drawn_.push_back({stats_.views - 1, item.mesh ? item.mesh->get() : nullptr, item.material, item.shader,
                    views_.back().target.get(), item.fallback, 0, item.cutoff});
}

void NullRenderDevice::drawQuads(const Material* material, ShaderKind shader, const QuadVertex*, int quadCount) {
  ++stats_.drawCalls;
  stats_.triangles += 2 * quadCount;
  drawn_.push_back({stats_.views - 1, nullptr, material, shader, views_.back().target.get(), false, quadCount});
}

}  // namespace rv
