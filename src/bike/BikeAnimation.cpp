#include "bike/BikeAnimation.h"

#include "bike/BikeControl.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/AvatarIKGoal.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "bike/SoundBikeControl.h"

namespace rivora {

namespace {

using rv::AvatarIKGoal;

constexpr float kSteerSpeed = 50.f;        // below this the rider's lean fades out
constexpr float kLeftFootSpeed = 30.f;     // below this the left foot leaves its peg
constexpr float kHardCrashSpeed = 100.f;   // above this the own recovery plays the hard crash sound
constexpr float kUprightForce = 10000.f;   // N, the own recovery's push

void collectBones(rv::Transform& t, std::vector<rv::Transform*>& out) {
  out.push_back(&t);
  for (rv::Transform* c : t.children()) collectBones(*c, out);
}

}  // namespace

rv::Transform* BikeAnimation::mainBody() const {
  if (BikeScript && BikeScript->bikeSetting.MainBody) return BikeScript->bikeSetting.MainBody;
  return playerParent;
}

void BikeAnimation::awake() {
  if (!player) player = &transform();
  if (myBike) BikeScript = myBike->getComponent<BikeControl>();
  if (!BikeScript) BikeScript = gameObject().getComponentInParent<BikeControl>();
  if (!BikeScript)
    rv::Log::error("BikeAnimation on \"", gameObject().name(), "\": no BikeControl on the bike; the rider only sits");
  animator = player->gameObject().getComponent<rv::AnimationController>();
  myPosition = player->localPosition();
  myRotation = player->localRotation();
  ragdollBodies_.clear();
  ragdollColliders_.clear();
  if (bonesRoot) {
    bonesRoot->getComponentsInChildren<rv::Rigidbody>(ragdollBodies_, true);
    bonesRoot->getComponentsInChildren<rv::Collider>(ragdollColliders_, true);
  }
  DisableRagdoll(true);
  if (myBike) bikeRigidbody = myBike->getComponent<rv::Rigidbody>();
  if (!bikeRigidbody && BikeScript) bikeRigidbody = BikeScript->gameObject().getComponent<rv::Rigidbody>();
  disableBonesRoot();
  playerTransform = &transform();
  playerParent = transform().parent();
  if (playerMesh) playerSkinnedMesh = playerMesh->getComponent<rv::SkinnedMeshRenderer>();
  bones.clear();
  if (bonesRoot) collectBones(bonesRoot->transform(), bones);
  len = static_cast<int>(bones.size());
  bonesOriginPos.clear();
  bonesOriginAngle.clear();
  for (rv::Transform* b : bones) {
    bonesOriginPos.push_back(b->localPosition());
    bonesOriginAngle.push_back(b->localRotation());
  }
  originLocalPos = transform().localPosition();
}

void BikeAnimation::update() {
  const float dt = time().deltaTime;
  if (timer != 0.f) timer = rv::MathUtil::moveTowards(timer, 0.f, dt);
  if (timer == 0.f) {
    if (animator) animator->setEnabled(true);
    DisableRagdoll(false);
    if (rv::Transform* body = mainBody(); body && player->parent() != body) player->setParent(body, false);
    player->setLocalPosition(myPosition);
    player->setLocalRotation(myRotation);
    if (BikeScript && BikeScript->crash) {
      // The bike lay down longer than the rider: it gets itself up.
      if (BikeScript->bikeSoundControl) {
        if (BikeScript->speed > kHardCrashSpeed)
          BikeScript->bikeSoundControl->PlayHardCrash();
        else
          BikeScript->bikeSoundControl->PlayCrashLow();
      }
      if (bikeRigidbody) {
        bikeRigidbody->addForce(rv::Vector3::up() * kUprightForce);
        bikeRigidbody->transform().setRotation(rv::Quaternion::euler(0.f, transform().rotation().eulerYaw(), 0.f));
      }
      BikeScript->crash = false;
    }
  }
  if (!animator || !animator->enabled() || !BikeScript) return;
  const BikeControl& bike = *BikeScript;
  if (bike.speed > kSteerSpeed && grounded)
    steer = bike.driverInput().steer;
  else
    steer = rv::MathUtil::moveTowards(steer, 0.f, 10.f * dt);
  if (bike.grounded) {
    grounded = true;
    groundedTime = 2.f;
  } else {
    groundedTime = rv::MathUtil::moveTowards(groundedTime, 0.f, 10.f * dt);
    if (groundedTime == 0.f) grounded = false;
  }
  speed = bike.currentGear <= 0 && bike.Backward ? -bike.speed : bike.speed;
  animator->setFloat("speed", speed);
  animator->setFloat("right", steer);
  animator->setBool("grounded", grounded);
}

void BikeAnimation::onAnimatorIK(rv::AnimationController& a) {
  if (!animator || !animator->enabled()) return;
  if (!ikActive) {
    a.setIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
    a.setIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
    return;
  }
  for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot,
                         AvatarIKGoal::RightFoot}) {
    a.setIKPositionWeight(g, 1.f);
    a.setIKRotationWeight(g, 1.f);
  }
  auto pin = [&a](AvatarIKGoal g, const rv::Transform* target) {
    if (!target) return;
    a.setIKPosition(g, target->position());
    a.setIKRotation(g, target->rotation());
  };
  pin(AvatarIKGoal::LeftHand, IKPoints.leftHand);
  if (speed <= -1.f) return;  // reversing: the right hand and both feet are free
  pin(AvatarIKGoal::RightHand, IKPoints.rightHand);
  pin(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
  if (BikeScript && BikeScript->speed > kLeftFootSpeed) pin(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}

void BikeAnimation::DisableRagdoll(bool active) {
  for (rv::Rigidbody* b : ragdollBodies_)
    if (b->isKinematic() == active) b->setKinematic(!active);
  for (rv::Collider* c : ragdollColliders_)
    if (c->enabled() != active) c->setEnabled(active);
}

void BikeAnimation::disableBonesRoot() {
  if (bonesRoot) bonesRoot->setActive(false);
}

void BikeAnimation::enableBonesRoot() {
  if (bonesRoot) bonesRoot->setActive(true);
}

void BikeAnimation::seperateFromMoto() {
  if (playerMesh && playerMesh->layer() == rv::Layers::PlayerMoto) playerMesh->setLayer(rv::Layers::Default);
  transform().setParent(nullptr, true);
}

void BikeAnimation::resetParent() {
  transform().setParent(playerParent, false);
  if (playerMesh && playerMesh->layer() == rv::Layers::Default) playerMesh->setLayer(rv::Layers::PlayerMoto);
  transform().setLocalPosition(originLocalPos);
  transform().setLocalEulerAngles(rv::Vector3::zero());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    bones[i]->setLocalRotation(bonesOriginAngle[i]);
    bones[i]->setLocalPosition(bonesOriginPos[i]);
  }
}

void BikeAnimation::crashStrike(const rv::Vector3& velocity) {
  DisableRagdoll(true);
  seperateFromMoto();
  if (bonesRoot) {
    // The thrown rider lands on the road and the scenery but passes through the bikes, its own among them (it
    // starts inside its seat). Scene set-up may have moved the bones to the bike's layer.
    bonesRoot->setLayerRecursively(rv::Layers::IgnoreRaycast);
    rv::PhysicsWorld& world = rv::PhysicsWorld::of(gameObject());
    world.ignoreLayerCollision(rv::Layers::IgnoreRaycast, rv::Layers::Moto, true);
    world.ignoreLayerCollision(rv::Layers::IgnoreRaycast, rv::Layers::PlayerMoto, true);
  }
  enableBonesRoot();
  DisableRagdoll(true);
  // The rider keeps the bike's motion as it leaves the seat.
  for (rv::Rigidbody* b : ragdollBodies_) b->setVelocity(velocity);
  if (animator) animator->setEnabled(false);
  if (BikeScript) BikeScript->crash = true;
  timer = RestTime;
}

void BikeAnimation::renewDrive() {
  DisableRagdoll(false);
  disableBonesRoot();
  resetParent();
}

}  // namespace rivora
