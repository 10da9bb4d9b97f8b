#include "bike/BrakeMark.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {

BrakeMark* BrakeMark::instance = nullptr;

void BrakeMark::awake() {
  instance = this;
  if (brakeMarkPaths.empty()) return;
  brakeMark.clear();
  for (const std::string& p : brakeMarkPaths) {
    rv::GameObject* o = engine().find(p);
    rv::MeshFilter* f = o ? o->getComponent<rv::MeshFilter>() : nullptr;
    if (f)
      brakeMark.push_back(f);
    else
      rv::Log::error("BrakeMark: brakeMark names \"", p, "\", ", o ? "which has no MeshFilter" : "which is not in the scene",
                     "; left out");
  }
}

void BrakeMark::onDestroy() {
  if (instance == this) instance = nullptr;
}

void BrakeMark::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  reset();
}

void BrakeMark::reset() {
  currentMark = 0;
  for (rv::MeshFilter* f : brakeMark)
    if (auto* r = f->gameObject().getComponent<rv::MeshRenderer>()) r->setEnabled(false);
  hasInitMesh = false;
}

}  // namespace rivora
