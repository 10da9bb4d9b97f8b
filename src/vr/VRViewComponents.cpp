/*
 * Ties scene field names to the members of three component types. Each registration pairs a type
 * name with a callback that copies the fields into a new component, and numeric fields with a
 * limited range are checked on the way in.
 */
#include "vr/VRViewComponents.h"

#include <memory>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UILabel.h"
#include "vr/Eye.h"
#include "vr/PostRender.h"
#include "vr/VRUIComplete.h"

namespace rivora {

void registerVRViewComponents(rv::ComponentRegistry& registry) {
  registry.registerType<PostRender>("PostRender", 0, [](PostRender& p, rv::FieldReader& r) {
    r.readChecked("postRenderCamDepth", p.postRenderCamDepth, [](int v) { return v == 16 || v == 24; },
                  "16 or 24 (the depth-buffer bits of the eye image)");
    r.read("arrCamera", p.arrCameraPaths);
    r.read("_shader", p._shader);
  });
  registry.registerType<VRUIComplete>("VRUIComplete", 0, [](VRUIComplete& c, rv::FieldReader& r) {
    r.readRef("scoreLabel", c.scoreLabel);
    r.readRef("bestLabel", c.bestLabel);
    r.readRef("restartTime", c.restartTime);
    r.readChecked("downSpeed", c.downSpeed, [](float v) { return v > 0.f; },
                  "design units per second, above 0 (how fast the panel slides in)");
  });
  registry.registerType<Eye>("Eye", 0, [](Eye& e, rv::FieldReader& r) {
    std::vector<int> size;
    // Without a usable value the eye keeps the stereoScreen it already had.
    if (!r.read("stereoScreen", size)) return;
    if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) {
      r.fail("stereoScreen", "[width, height] in pixels, both above 0");
      return;
    }
    // The image is created only once both sizes are known to be positive, because they become its
    // dimensions.
    e.stereoScreen = std::make_shared<rv::RenderTexture>(size[0], size[1]);
  });
}

}  // namespace rivora
