#include "platform/render/ScreenCapture.h"

#include "platform/render/Renderer.h"
#include "platform/resources/Texture.h"

namespace rv {

namespace {
Renderer* source_ = nullptr;
}  // namespace

void ScreenCapture::setSource(Renderer* renderer) { source_ = renderer; }
Renderer* ScreenCapture::source() { return source_; }

std::shared_ptr<Texture> ScreenCapture::capture() { return source_ ? source_->readPixels() : nullptr; }

}  // namespace rv
