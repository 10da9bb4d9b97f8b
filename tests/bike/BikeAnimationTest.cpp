// The rider of a cooked bike template: what the animation sees of the bike (speed, steering, ground contact),
// hands and feet pinned to the bars and pegs, the crash that throws the rider as a ragdoll, and the recovery that
// puts every bone back.
//
// The bike's own controller and manager are switched off: each case writes the bike's state itself.
#include "bike/BikeAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "bike/MeshRoad.h"
#include "race/MotoManager.h"
#include "ai/AIControl.h"
#include "core/MotoData.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "platform/anim/AnimationController.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/audio/AudioSource.h"
#include "bike/SoundBikeControl.h"

namespace rivora {
namespace {

constexpr float ANIM_DT = 0.02f;

const char* const kHandR = "hips/spine/chest/upperArmR/foreArmR/handR";
const char* const kHandL = "hips/spine/chest/upperArmL/foreArmL/handL";
const char* const kFootR = "hips/thighR/shinR/footR";
const char* const kFootL = "hips/thighL/shinL/footL";

/// One cooked bike template standing on a flat road, its controller, manager and AI driver off.
class Rider {
 public:
  explicit Rider(const std::string& path = "moto/moto1")
      : dir_("rider-test"), app_(test::gameApplication(dir_.path(), 7)), engine_(app_->engine()) {
    MotoData::init(app_->resources());
    biketest::meshRoad(engine_, 100.f, -100.f, 100.f);
    const auto prefab = app_->resources().load<rv::Prefab>(path);
    if (!prefab) {
      ADD_FAILURE() << path << " is not cooked: build the target cook_bikes";
      return;
    }
    bike_ = prefab->instantiate(engine_, app_->registry());
    if (!bike_) return;
    control_ = bike_->getComponent<BikeControl>();
    rv::Transform* rider = bike_->transform().find("MainBody/rider");
    anim_ = rider ? rider->gameObject().getComponent<BikeAnimation>() : nullptr;
    if (!control_ || !anim_) return;
    // The pose the template gives every bone, before anything moves one.
    for (rv::Transform* b : anim_->bones) bind_.push_back({b, b->localPosition(), b->localRotation()});
    if (auto* ai = bike_->getComponent<AIControl>()) ai->setEnabled(false);
    if (auto* m = bike_->getComponent<MotoManager>()) m->setEnabled(false);
    control_->setEnabled(false);
    bike_->getComponent<rv::Rigidbody>()->setKinematic(true);  // the bike stands still wherever the case puts it
    control_->grounded = true;
  }

  bool ok() const { return anim_ != nullptr; }
  BikeControl& bike() { return *control_; }
  BikeAnimation& anim() { return *anim_; }
  rv::AnimationController& controller() { return *anim_->animator; }
  rv::Transform& riderNode() { return anim_->transform(); }
  rv::Transform& bone(const char* path) { return *riderNode().find(path); }
  rv::Transform& target(const char* path) { return *bike_->transform().find(path); }
  float gap(const char* bonePath, const char* targetPath) {
    return rv::Vector3::distance(bone(bonePath).position(), target(targetPath).position());
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / ANIM_DT + 0.5f); ++i) engine_.frame(ANIM_DT);
    engine_.prepareDraw();  // the rider is posed for a frame that is drawn
  }
  /// Rides forwards at `speed` (bike units), steering `steer`.
  void ride(float speed, float steer = 0.f) {
    control_->speed = speed;
    control_->setDriverInput({.steer = steer});
    control_->currentGear = 2;
    control_->Backward = false;
  }

  struct BonePose {
    rv::Transform* bone;
    rv::Vector3 position;
    rv::Quaternion rotation;
  };
  const std::vector<BonePose>& bind() const { return bind_; }
  std::vector<rv::Rigidbody*> ragdoll() {
    std::vector<rv::Rigidbody*> out;
    if (anim_->bonesRoot) anim_->bonesRoot->getComponentsInChildren<rv::Rigidbody>(out, true);
    return out;
  }

 private:
  rv::test::TempDir dir_;
  std::unique_ptr<rv::Application> app_;
  rv::Engine& engine_;
  rv::GameObject* bike_ = nullptr;
  BikeControl* control_ = nullptr;
  BikeAnimation* anim_ = nullptr;
  std::vector<BonePose> bind_;
};

TEST(BikeAnimation, RidingPinsBothHandsAndFeetToTheBikeOfEveryTemplate) {
  for (int id = 1; id <= 15; ++id) {
    const std::string path = "moto/moto" + std::to_string(id);
    Rider r(path);
    ASSERT_TRUE(r.ok()) << path;
    r.ride(80.f, 0.4f);
    r.run(0.5f);
    EXPECT_LT(r.gap(kHandL, "MainBody/bikeSteer/ikLeftHand"), 0.01f) << path;
    EXPECT_LT(r.gap(kHandR, "MainBody/bikeSteer/ikRightHand"), 0.01f) << path;
    EXPECT_LT(r.gap(kFootL, "MainBody/ikLeftFoot"), 0.01f) << path;
    EXPECT_LT(r.gap(kFootR, "MainBody/ikRightFoot"), 0.01f) << path;
  }
}

TEST(BikeAnimation, ReversingReleasesTheRightHandAndBothFeet) {
  Rider r;
  ASSERT_TRUE(r.ok());
  r.ride(10.f);
  r.bike().currentGear = 0;
  r.bike().Backward = true;
  r.run(0.5f);
  EXPECT_FLOAT_EQ(r.controller().getFloat("speed"), -10.f) << "reversing shows as a negative speed";
  EXPECT_LT(r.gap(kHandL, "MainBody/bikeSteer/ikLeftHand"), 0.01f) << "the left hand keeps the bar";
  EXPECT_GT(r.gap(kHandR, "MainBody/bikeSteer/ikRightHand"), 0.05f);
  EXPECT_GT(r.gap(kFootL, "MainBody/ikLeftFoot"), 0.05f);
  EXPECT_GT(r.gap(kFootR, "MainBody/ikRightFoot"), 0.05f);

  // In first gear the same speed is forwards: back on the pegs, except the left foot below speed 30.
  r.bike().currentGear = 1;
  r.bike().Backward = false;
  r.run(0.5f);
  EXPECT_LT(r.gap(kHandR, "MainBody/bikeSteer/ikRightHand"), 0.01f);
  EXPECT_LT(r.gap(kFootR, "MainBody/ikRightFoot"), 0.01f);
  EXPECT_GT(r.gap(kFootL, "MainBody/ikLeftFoot"), 0.05f) << "a foot put down at low speed";
}

TEST(BikeAnimation, TheAnimationSeesTheBikeAirborneOnlyAfterTwoTenthsOfASecond) {
  struct Case {
    float airborne;  // s off the ground
    bool shown;      // whether "grounded" ever turned false
  };
  for (const Case c : {Case{0.1f, false}, Case{0.18f, false}, Case{0.26f, true}, Case{1.f, true}}) {
    Rider r;
    ASSERT_TRUE(r.ok());
    r.ride(80.f);
    r.run(0.1f);
    r.bike().grounded = false;
    bool shown = false;
    for (int i = 0; i < static_cast<int>(c.airborne / ANIM_DT + 0.5f); ++i) {
      r.run(ANIM_DT);
      shown = shown || !r.controller().getBool("grounded");
    }
    r.bike().grounded = true;
    r.run(ANIM_DT);
    EXPECT_EQ(shown, c.shown) << c.airborne << " s off the ground";
    EXPECT_TRUE(r.controller().getBool("grounded"));
  }
}

TEST(BikeAnimation, BelowSpeedFiftyTheSteeringFadesAtTenPerSecond) {
  Rider r;
  ASSERT_TRUE(r.ok());
  r.ride(80.f, 1.f);
  r.run(0.1f);
  EXPECT_FLOAT_EQ(r.controller().getFloat("right"), 1.f);
  r.ride(45.f, 1.f);  // still steering fully
  r.run(0.04f);
  EXPECT_NEAR(r.controller().getFloat("right"), 0.6f, 1e-4f);
  r.run(0.1f);
  EXPECT_FLOAT_EQ(r.controller().getFloat("right"), 0.f);
  r.ride(51.f, -0.5f);
  r.run(ANIM_DT);
  EXPECT_FLOAT_EQ(r.controller().getFloat("right"), -0.5f) << "above 50 the lean follows the steering at once";
}

TEST(BikeAnimation, ACrashThrowsTheRiderAsARagdollThatComesToRestOnTheRoad) {
  Rider r;
  ASSERT_TRUE(r.ok());
  r.ride(80.f);
  r.run(0.2f);
  const std::vector<rv::Rigidbody*> bodies = r.ragdoll();
  ASSERT_GE(bodies.size(), 10u);
  for (rv::Rigidbody* b : bodies) EXPECT_FALSE(b->inWorld()) << "no ragdoll body is simulated while riding";
  const rv::Vector3 seat = r.riderNode().position();

  r.anim().crashStrike({0.f, 2.f, 8.f});
  EXPECT_TRUE(r.bike().crash);
  EXPECT_EQ(r.riderNode().parent(), nullptr) << "the rider leaves the bike";
  r.run(0.1f);
  std::vector<rv::CharacterJoint*> joints;
  r.anim().bonesRoot->getComponentsInChildren<rv::CharacterJoint>(joints);
  ASSERT_GE(joints.size(), 9u);
  for (rv::CharacterJoint* j : joints) EXPECT_TRUE(j->connected()) << j->gameObject().name();
  for (rv::Rigidbody* b : bodies) EXPECT_FALSE(b->isKinematic()) << b->gameObject().name();

  r.run(4.5f);
  const rv::Vector3 hips = r.bone("hips").position();
  EXPECT_GT(hips.z - seat.z, 1.f) << "thrown forwards";
  for (rv::Rigidbody* b : bodies) {
    const rv::Vector3 p = b->transform().position();
    EXPECT_LT(b->velocity().magnitude(), 0.3f) << b->gameObject().name() << " still moving";
    EXPECT_GT(p.y, -0.05f) << b->gameObject().name() << " fell through the road";
    EXPECT_LT(p.y, 0.6f) << b->gameObject().name() << " is not lying on the road";
  }
  // The limbs stay joined: no bone drifts away from the one it hangs from.
  for (rv::CharacterJoint* j : joints)
    EXPECT_LT(rv::Vector3::distance(j->transform().position(), j->connectedBody->transform().position()), 0.8f)
        << j->gameObject().name();
}

TEST(BikeAnimation, RenewDriveRestoresEveryBonesPoseExactly) {
  Rider r;
  ASSERT_TRUE(r.ok());
  r.ride(80.f, 0.7f);
  r.run(0.3f);
  r.anim().crashStrike({0.f, 0.f, 5.f});
  r.run(1.f);
  int moved = 0;
  for (const auto& b : r.bind()) moved += b.bone->localRotation() == b.rotation ? 0 : 1;
  EXPECT_GT(moved, 5) << "the ragdoll has moved the bones";

  r.anim().renewDrive();
  ASSERT_EQ(r.bind().size(), static_cast<std::size_t>(r.anim().len));
  for (const auto& b : r.bind()) {
    EXPECT_EQ(b.bone->localPosition(), b.position) << b.bone->gameObject().name();
    EXPECT_EQ(b.bone->localRotation(), b.rotation) << b.bone->gameObject().name();
  }
  EXPECT_EQ(r.riderNode().parent(), r.anim().playerParent);
  EXPECT_EQ(r.riderNode().localPosition(), r.anim().originLocalPos);
  EXPECT_FALSE(r.anim().bonesRoot->activeSelf()) << "the ragdoll sleeps again";
  for (rv::Rigidbody* b : r.ragdoll()) EXPECT_TRUE(b->isKinematic());
}

TEST(BikeAnimation, ACrashStillOnWhenTheRestTimeEndsGetsTheBikeUpWithTheCrashSoundOfItsSpeed) {
  struct Case {
    float speed;
    bool hard;
  };
  for (const Case c : {Case{120.f, true}, Case{100.f, false}, Case{40.f, false}}) {
    Rider r;
    ASSERT_TRUE(r.ok());
    // The bike's sound as the race's set-up makes it.
    SoundBikeControl* sound = r.bike().gameObject().getComponent<SoundBikeControl>();
    ASSERT_NE(sound, nullptr);
    r.bike().bikeSoundControl = sound;
    sound->Init(false);
    r.ride(c.speed);
    r.run(0.1f);
    r.anim().crashStrike({});
    r.bike().transform().setRotation(rv::Quaternion::euler(0.f, 70.f, 80.f));  // lying on its side
    r.run(r.anim().RestTime - 0.1f);
    EXPECT_TRUE(r.bike().crash) << "nobody recovered the bike yet";
    EXPECT_FALSE(sound->audioCrash->isPlaying() || sound->audioLowCrash->isPlaying());
    r.run(0.2f);
    EXPECT_FALSE(r.bike().crash) << "speed " << c.speed;
    EXPECT_EQ(sound->audioCrash->isPlaying(), c.hard) << "speed " << c.speed;
    EXPECT_EQ(sound->audioLowCrash->isPlaying(), !c.hard) << "speed " << c.speed;
    const rv::Vector3 up = r.bike().transform().up();
    EXPECT_GT(up.y, 0.999f) << "turned upright, keeping the rider's heading";
    EXPECT_EQ(r.riderNode().parent(), r.anim().playerParent) << "the rider is back on the bike";
  }
}

}  // namespace
}  // namespace rivora
