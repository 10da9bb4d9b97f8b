#include "race/GizmoObject.h"

#include "platform/core/Transform.h"

namespace rivora {

void GizmoObject::start() { pathTemp = transform().localPosition(); }

}  // namespace rivora
