#include "vr/VRViewComponents.h"

#include <memory>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "vr/Eye.h"
#include "vr/PostRender.h"

namespace rivora {

void registerVRViewComponents(rv::ComponentRegistry& registry) {
  registry.registerType<PostRender>("PostRender", 0, [](PostRender& p, rv::FieldReader& r) {
    r.readChecked("postRenderCamDepth", p.postRenderCamDepth, [](int v) { return v == 16 || v == 24; },
                  "16 or 24 (the depth-buffer bits of the eye image)");
    r.read("arrCamera", p.arrCameraPaths);
    r.read("_shader", p._shader);
  });
  registry.registerType<Eye>("Eye", 0, [](Eye& e, rv::FieldReader& r) {
    std::vector<int> size;
    if (!r.read("stereoScreen", size)) return;
    if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) {
      r.fail("stereoScreen", "[width, height] in pixels, both above 0");
      return;
    }
    e.stereoScreen = std::make_shared<rv::RenderTexture>(size[0], size[1]);
  });
}

}  // namespace rivora
