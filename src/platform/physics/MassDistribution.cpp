#include "platform/physics/MassDistribution.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

namespace rv {

MassDistribution MassDistribution::of(const std::vector<Collider*>& solids, float mass,
                                      const Vector3& objectPosition, const Quaternion& objectRotation) {
  const Quaternion toLocal = objectRotation.inverse();
  MassDistribution out;
  float volume = 0.f;
  Vector3 centroid;
  for (Collider* c : solids) {
    Vector3 p;
    Quaternion q;
    c->shapePose(p, q);
    const float v = std::max(c->shapeVolume(c->shapeScale_), 1e-9f);
    volume += v;
    centroid += toLocal * (p - objectPosition) * v;
  }
  if (volume > 0.f) centroid /= volume;
  out.centroid = centroid;
  Vector3 inertia;
  for (Collider* c : solids) {
    Vector3 p;
    Quaternion q;
    c->shapePose(p, q);
    const float m = mass * std::max(c->shapeVolume(c->shapeScale_), 1e-9f) / volume;
    btVector3 own;
    c->shape_->calculateLocalInertia(m, own);
    const btMatrix3x3 r(bullet::toBt(toLocal * q));
    const Vector3 d = toLocal * (p - objectPosition) - centroid;
    for (int j = 0; j < 3; ++j) {
      float rotated = 0.f;
      for (int k = 0; k < 3; ++k) rotated += r[j][k] * r[j][k] * own[k];
      inertia[j] += rotated + m * (d.sqrMagnitude() - d[j] * d[j]);
    }
  }
  if (solids.empty()) inertia = Vector3{1.f, 1.f, 1.f} * (mass / 6.f);  // a unit cube's
  out.inertia = inertia;
  return out;
}

}  // namespace rv
