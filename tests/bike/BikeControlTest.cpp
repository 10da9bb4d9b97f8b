#include "bike/BikeControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BikeTestRig.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/WheelHit.h"

namespace rivora {
namespace {

using biketest::DT;
using biketest::frames;

// --- driver input ------------------------------------------------------------------------------------------------

TEST(BikeDriverInput, TheBrakeReverseButtonIsTheBrakeFlagInAForwardGearAndNothingInReverse) {
  const struct {
    int gear;
    bool brake, button, braked;
  } cases[] = {
      {0, false, true, false}, {1, false, true, true}, {4, false, true, true},
      {0, true, false, true},  {2, false, false, false}, {0, true, true, true},
  };
  for (const auto& c : cases) {
    BikeControl bc;
    bc.currentGear = c.gear;
    bc.setDriverInput({.steer = -0.4f, .accel = -1.f, .brake = c.brake, .shift = true, .brakeInForwardGear = c.button});
    const BikeInput& in = bc.driverInput();
    EXPECT_EQ(in.brake, c.braked) << "gear " << c.gear << " brake " << c.brake << " button " << c.button;
    EXPECT_FALSE(in.brakeInForwardGear) << "folded into the brake flag";
    EXPECT_EQ(in.steer, -0.4f);
    EXPECT_EQ(in.accel, -1.f);
    EXPECT_TRUE(in.shift);
  }
}

TEST(BikeDriverInput, ACrashLetsGoOfTheControlsButNotOfTheBoostRequest) {
  BikeControl bc;
  bc.currentGear = 3;
  bc.setDriverInput({.steer = 1.f, .accel = 1.f, .brake = true, .shift = true});
  bc.resetControlData();
  const BikeInput& in = bc.driverInput();
  EXPECT_EQ(in.steer, 0.f);
  EXPECT_EQ(in.accel, 0.f);
  EXPECT_FALSE(in.brake);
  EXPECT_TRUE(in.shift);
}

// --- gearbox and reverse -----------------------------------------------------------------------------------------

TEST(BikeGearbox, AutomaticShiftDecisions) {
  struct Case {
    int gear;
    float accel, speed, rpm;
    bool brake;
    int expected;
  };
  const Case cases[] = {
      {0, 1.f, 0.f, 0.f, false, 1},       // at rest with throttle: first gear at once
      {0, 1.f, 5.f, 0.f, false, 0},       // still rolling backwards at 5: no shift
      {0, -1.f, 0.f, 0.f, false, 0},      // brake control in reverse: stays
      {1, -1.f, 0.9f, 0.f, false, 0},     // braking to a stop in first: reverse
      {1, -1.f, 1.f, 0.f, false, 1},      // not stopped yet
      {1, -1.f, 20.f, 5000.f, false, 1},  // first gear braking: nothing else is decided
      {1, 1.f, 11.f, 4001.f, false, 2},   // revs above shiftUpRPM with throttle above speed 10
      {1, 1.f, 10.f, 4001.f, false, 1},   // speed must be above 10
      {1, 1.f, 11.f, 4000.f, false, 1},   // rpm must be above 4000
      {1, 1.f, 11.f, 4001.f, true, 1},    // not while the brake flag is held
      {1, 0.f, 11.f, 4001.f, false, 1},   // not without throttle
      {5, 1.f, 200.f, 5200.f, false, 5},  // top gear
      {3, 0.f, 50.f, 1499.f, false, 2},   // revs below shiftDownRPM
      {2, 1.f, 20.f, 1000.f, false, 1},   // down-shift also with throttle
      {3, 0.f, 50.f, 1500.f, false, 3},
      {1, 0.f, 5.f, 500.f, false, 1},     // never below first by revs
  };
  for (const Case& c : cases) {
    rv::Engine engine;
    biketest::TestBike b = biketest::testBike(engine);
    BikeControl& bc = *b.control;
    bc.currentGear = c.gear;
    bc.setDriverInput({.accel = c.accel, .brake = c.brake});
    bc.speed = c.speed;
    bc.motorRPM = c.rpm;
    bc.automaticGearbox();
    EXPECT_EQ(bc.currentGear, c.expected) << "gear " << c.gear << " accel " << c.accel << " speed " << c.speed
                                          << " rpm " << c.rpm << " brake " << c.brake;
  }
}

TEST(BikeGearbox, NoShiftIsTakenFor1sAfterAnUpShiftAnd01sAfterADownShift) {
  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine);
  BikeControl& bc = *b.control;
  bc.setEnabled(false);  // only the clock runs
  frames(engine, 5);
  bc.currentGear = 2;
  bc.ShiftUp();
  EXPECT_EQ(bc.currentGear, 3);
  bc.ShiftUp();
  bc.ShiftDown();
  EXPECT_EQ(bc.currentGear, 3);
  frames(engine, 48);  // 0.96 s
  bc.ShiftDown();
  EXPECT_EQ(bc.currentGear, 3);
  frames(engine, 3);
  bc.ShiftDown();
  EXPECT_EQ(bc.currentGear, 2);
  frames(engine, 4);  // 0.08 s
  bc.ShiftDown();
  EXPECT_EQ(bc.currentGear, 2);
  frames(engine, 2);
  bc.ShiftDown();
  EXPECT_EQ(bc.currentGear, 1);
  frames(engine, 6);
  bc.ShiftDown();  // automatic: first → reverse
  EXPECT_EQ(bc.currentGear, 0);
  frames(engine, 6);
  bc.ShiftDown();  // nothing below reverse
  EXPECT_EQ(bc.currentGear, 0);
}

TEST(BikeGearbox, ManualGearboxPassesNeutralBetweenFirstAndReverse) {
  rv::Engine engine;
  biketest::TestBike b = biketest::testBike(engine, [](BikeControl& c) { c.bikeSetting.automaticGear = false; });
  BikeControl& bc = *b.control;
  ASSERT_TRUE(bc.NeutralGear);  // a manual gearbox starts in neutral
  ASSERT_EQ(bc.currentGear, 0);
  struct Step {
    bool up;
    int gear;
    bool neutral;
  };
  const Step steps[] = {
      {true, 1, false},   // neutral → first
      {true, 2, false},
      {false, 1, false},
      {false, 0, true},   // first → neutral
      {false, 0, false},  // neutral → reverse
      {false, 0, false},  // nothing below reverse
      {true, 0, true},    // reverse → neutral
      {true, 1, false},
      {true, 2, false}, {true, 3, false}, {true, 4, false}, {true, 5, false},
      {true, 5, false},   // no gear beyond the last ratio
  };
  int i = 0;
  for (const Step& s : steps) {
    bc.shiftDelay = 0.f;  // the order of gears only; delays are checked above
    s.up ? bc.ShiftUp() : bc.ShiftDown();
    EXPECT_EQ(bc.currentGear, s.gear) << "step " << i;
    EXPECT_EQ(bc.NeutralGear, s.neutral) << "step " << i;
    ++i;
  }
}

TEST(BikeGearbox, BrakeControlReversesFromRestAndThrottleDrivesForwardAgain) {
  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine);
  BikeControl& bc = *b.control;
  frames(engine, 25);  // settle
  for (int i = 0; i < 100; ++i) {
    bc.setDriverInput({.accel = -1.f});
    engine.frame(DT);
  }
  EXPECT_EQ(bc.currentGear, 0);
  EXPECT_TRUE(bc.Backward);
  EXPECT_LT(b.rear()->motorTorque(), 0.f);  // the reverse ratio drives backwards
  EXPECT_LT(b.root->transform().position().z, -0.5f);
  EXPECT_LT(b.body->velocity().z, -0.5f);

  // Throttle first brakes the backwards roll (the controls are swapped), then takes first gear below speed 5.
  int firstGearAt = -1;
  for (int i = 0; i < 250; ++i) {
    bc.setDriverInput({.accel = 1.f});
    engine.frame(DT);
    if (firstGearAt < 0 && bc.currentGear == 1) firstGearAt = i;
  }
  ASSERT_GE(firstGearAt, 0);
  EXPECT_GT(firstGearAt, 0);  // not while still backing at speed
  EXPECT_GE(bc.currentGear, 1);
  EXPECT_GT(b.body->velocity().z, 0.5f);
}

TEST(BikeGearbox, ControlsAreSwappedInReverseOnlyBelowSpeed100) {
  struct Case {
    float speed;
    bool swapped;
  };
  const Case cases[] = {{50.f, true}, {98.f, true}, {102.f, false}, {150.f, false}};
  for (const Case& c : cases) {
    rv::Engine engine;
    biketest::flatGround(engine);
    biketest::TestBike b = biketest::testBike(engine);
    BikeControl& bc = *b.control;
    frames(engine, 25);
    bc.setDriverInput({.accel = -1.f});
    engine.frame(DT);  // stopped in gear 0: reverse engaged
    ASSERT_TRUE(bc.Backward);
    b.body->setVelocity({0.f, 0.f, -c.speed / BikeControl::speedPerMetrePerSecond});
    bc.setDriverInput({.accel = -1.f});
    engine.frame(DT);
    EXPECT_EQ(bc.driverInput().accel, c.swapped ? 1.f : -1.f) << "speed " << c.speed;
    // Swapped, the brake control is throttle; otherwise it brakes both wheels with 3/4 of brakePower between them.
    const float rear = b.rear()->brakeTorque(), front = b.front()->brakeTorque();
    if (c.swapped) {
      EXPECT_EQ(rear + front, 0.f) << "speed " << c.speed;
    } else {
      EXPECT_GT(rear, 0.f) << "speed " << c.speed;
      EXPECT_GT(front, 0.f) << "speed " << c.speed;
      EXPECT_FLOAT_EQ(rear + front, 0.75f * bc.bikeSetting.brakePower) << "speed " << c.speed;
    }
  }
}

// --- brakes ------------------------------------------------------------------------------------------------------

TEST(BikeBrakes, BrakeControlSharesThreeQuartersOfBrakePowerByWheelLoadTheButtonHoldsTheRearWithAllOfIt) {
  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine, [](BikeControl& c) { c.bikeSetting.shiftCentre.z = 0.4f; });
  BikeControl& bc = *b.control;
  frames(engine, 25);
  bc.setDriverInput({.accel = 1.f});
  engine.frame(DT);  // first gear
  ASSERT_EQ(bc.currentGear, 1);
  for (const bool button : {false, true}) {
    SCOPED_TRACE(button ? "brake button held too" : "brake control");
    // The torques follow the loads of the step before.
    rv::WheelHit front, rear;
    ASSERT_TRUE(b.front()->getGroundHit(front) && b.rear()->getGroundHit(rear));
    ASSERT_GT(front.force, 1.2f * rear.force) << "the centre of mass sits forward";
    b.body->setVelocity({0.f, 0.f, 10.f});
    bc.setDriverInput({.accel = -1.f, .brake = button});
    engine.frame(DT);
    const float share = 0.75f * bc.bikeSetting.brakePower / (front.force + rear.force);
    EXPECT_NEAR(b.front()->brakeTorque(), share * front.force, 1.f);
    EXPECT_NEAR(b.rear()->brakeTorque(), button ? bc.bikeSetting.brakePower : share * rear.force, 1.f);
  }
}

// --- engine ------------------------------------------------------------------------------------------------------

TEST(BikeEngine, RevLimiterDropsTo5200AboveNotAt5500) {
  struct Case {
    float motorRPM, wheelRPM, ratio, expected;
  };
  const Case cases[] = {
      {0.f, 100.f, 9.f, 45.f},
      {1000.f, 0.f, 9.f, 950.f},
      {5500.f, 5500.f, 1.f, 5500.f},    // exactly at the limit: kept
      {5500.f, 5520.f, 1.f, 5200.f},    // just above
      {5000.f, 10000.f, 9.f, 5200.f},
      {0.f, -100.f, 9.f, 45.f},         // wheel rolling backwards: revs are never negative
      {0.f, -100.f, -10.f, 50.f},       // reverse gear
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BikeControl::nextMotorRPM(c.motorRPM, c.wheelRPM, c.ratio), c.expected)
        << c.motorRPM << " " << c.wheelRPM << " " << c.ratio;
}

TEST(BikeEngine, EfficiencyIndexIsRpmOver250ClampedToTheTable) {
  const BikeControl bc;
  struct Case {
    float rpm, eff;
  };
  const Case cases[] = {
      {-300.f, 0.6f}, {0.f, 0.6f}, {249.f, 0.6f}, {250.f, 0.65f}, {1750.f, 1.f}, {2249.f, 1.f}, {2250.f, 0.95f},
      {5200.f, 0.1f},  // what the rev limiter leaves
      {5249.f, 0.1f}, {5250.f, 0.05f}, {5500.f, 0.05f}, {20000.f, 0.05f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(bc.efficiencyAt(c.rpm), c.eff) << "rpm " << c.rpm;
}

// --- boost -------------------------------------------------------------------------------------------------------

// One physics step's two passes.
void boostStep(BikeControl& bc) {
  bc.updateBoost(DT);
  bc.updateBoost(DT);
}

TEST(BikeBoost, ReservoirEmptiesIn5sThenWaitsUntilRefilledAbove20) {
  BikeControl bc;
  bc.setDriverInput({.shift = true});
  bc.currentGear = 2;
  bc.speed = 60.f;
  boostStep(bc);  // a full reservoir makes the boost available
  ASSERT_TRUE(bc.shifmotor);
  int steps = 0;
  while (bc.shifting && steps < 1000) {
    EXPECT_EQ(bc.curTorque, bc.powerShift > 0.f ? bc.bikeSetting.shiftPower : bc.bikeSetting.bikePower);
    boostStep(bc);
    ++steps;
  }
  // Drains at 20 per second: 5 s, plus the pass that notices the empty reservoir.
  EXPECT_NEAR(steps * DT, 5.f, 0.05f);
  EXPECT_FALSE(bc.shifmotor);
  EXPECT_EQ(bc.curTorque, bc.bikeSetting.bikePower);

  int wait = 0;
  while (!bc.shifting && wait < 1000) {
    EXPECT_LE(bc.powerShift, 20.4f);  // never available again before the reservoir passed 20
    boostStep(bc);
    ++wait;
  }
  EXPECT_NEAR(wait * DT, 2.f, 0.05f);  // refills at 10 per second
}

TEST(BikeBoost, RunsOnlyInSecondGearOrAboveAboveSpeed50WithTheButton) {
  struct Case {
    bool shift;
    int gear;
    float speed;
    bool runs;
  };
  const Case cases[] = {
      {true, 2, 51.f, true}, {true, 5, 200.f, true}, {false, 2, 51.f, false}, {true, 1, 100.f, false},
      {true, 2, 50.f, false},
  };
  for (const Case& c : cases) {
    BikeControl bc;
    bc.setDriverInput({.shift = c.shift});
    bc.currentGear = c.gear;
    bc.speed = c.speed;
    boostStep(bc);
    boostStep(bc);
    EXPECT_EQ(bc.shifting, c.runs) << c.shift << " " << c.gear << " " << c.speed;
    EXPECT_EQ(bc.curTorque, c.runs ? bc.bikeSetting.shiftPower : bc.bikeSetting.bikePower);
    EXPECT_FLOAT_EQ(bc.powerShift, c.runs ? 100.f - 3 * DT * 10.f : 100.f);
  }
}

// --- steering, lean, wheelie -------------------------------------------------------------------------------------

TEST(BikeSteering, FullLockUpToSpeedMaxSteerAngleThenInverseToSpeed) {
  struct Case {
    float steer, maxSteer, speed, maxSteerAngle, angle;
  };
  const Case cases[] = {
      {1.f, 30.f, 0.f, 30.f, 30.f},   {1.f, 30.f, 30.f, 30.f, 30.f},   {1.f, 30.f, 60.f, 30.f, 15.f},
      {-1.f, 30.f, 90.f, 30.f, -10.f}, {0.5f, 30.f, 0.f, 30.f, 15.f},  {1.f, 30.f, 900.f, 30.f, 1.f},
      {1.f, 30.f, 2000.f, 30.f, 1.f},  // never below 1/maxSteerAngle of full lock
      {1.f, 30.f, 70.f, 35.f, 15.f},   // an AI bike: lock from creation, speed scale 35
      {1.f, 0.f, 0.f, 30.f, 0.f},      // the rear wheel does not steer
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BikeControl::steerAngleFor(c.steer, c.maxSteer, c.speed, c.maxSteerAngle), c.angle)
        << "steer " << c.steer << " speed " << c.speed;

  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine);
  frames(engine, 10);
  b.control->setDriverInput({.steer = 1.f});
  engine.frame(DT);
  EXPECT_FLOAT_EQ(b.front()->steerAngle(), 30.f);
  EXPECT_FLOAT_EQ(b.rear()->steerAngle(), 0.f);
}

TEST(BikeLean, BodyLeansWithSteerTimesMaxTurnInFullFromSpeed100) {
  struct Case {
    float maxSteerAngle, maxTurn, speed, steer, lean;
  };
  const Case cases[] = {
      {30.f, 2.f, 150.f, 1.f, -60.f},   // a player's bike
      {35.f, 2.f, 150.f, 1.f, -70.f},   // an AI bike
      {30.f, 2.f, 150.f, -1.f, 60.f},
      {30.f, 2.f, 100.f, 1.f, -60.f},
      {30.f, 2.f, 50.f, 1.f, -30.f},    // half the lean at half of speed 100
      {30.f, 2.f, 0.f, 1.f, 0.f},
      {30.f, 1.5f, 200.f, 0.5f, -22.5f},
  };
  for (const Case& c : cases) {
    BikeControl bc;
    bc.bikeSetting.maxSteerAngle = c.maxSteerAngle;
    bc.bikeSetting.maxTurn = c.maxTurn;
    bc.speed = c.speed;
    bc.setDriverInput({.steer = c.steer});
    for (int i = 0; i < 300; ++i) bc.turnAndLean(DT);
    EXPECT_NEAR(bc.steer2, -c.steer * c.maxSteerAngle, 1e-3f);
    EXPECT_NEAR(bc.MotorRotation, c.lean, 1e-3f) << "speed " << c.speed << " steer " << c.steer;
  }
}

TEST(BikeWheelie, RisesWithTheBoostFasterAtLowSpeedAndFallsAt78PerSecond) {
  struct Case {
    float start;
    bool shifting;
    float speed, seconds, expected;
  };
  const Case cases[] = {
      {0.f, true, 50.f, 1.f, 30.f},    // 30°/s at speed 50
      {0.f, true, 100.f, 1.f, 15.f},   // half as fast at speed 100
      {0.f, true, 50.f, 3.f, 40.6f},   // held at maxWheelie, plus the one frame's rise after the clamp
      {40.f, false, 100.f, 0.2f, 24.4f},
      {40.f, false, 100.f, 0.52f, 0.f},
      {60.f, false, 100.f, 0.02f, 38.44f},  // clamped to maxWheelie first
  };
  for (const Case& c : cases) {
    float w = c.start;
    const int n = static_cast<int>(std::lround(c.seconds / DT));
    for (int i = 0; i < n; ++i) w = BikeControl::nextWheelie(w, c.shifting, c.speed, 40.f, 30.f, DT);
    EXPECT_NEAR(w, c.expected, 1e-3f) << "from " << c.start << " shifting " << c.shifting << " for " << c.seconds;
  }
}

TEST(BikeWheelie, ALiftedFrontWheelNeverTouchesTheGround) {
  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine);
  BikeControl& bc = *b.control;
  frames(engine, 50);
  const float lifted = bc.wheels[0].startPos.y - bc.bikeWheels.setting.Distance;
  ASSERT_TRUE(b.front()->isGrounded());
  EXPECT_GT(b.axleFront->localPosition().y, lifted + 0.05f);  // resting on its wheel

  bc.Wheelie = 10.f;
  engine.frame(DT);
  EXPECT_TRUE(b.front()->isGrounded());  // the collider still touches, but the wheel does not count
  EXPECT_FLOAT_EQ(b.axleFront->localPosition().y, lifted);
  EXPECT_GT(b.axleBack->localPosition().y, lifted + 0.05f);

  frames(engine, 20);  // the wheelie drops back and the wheel lands
  EXPECT_EQ(bc.Wheelie, 0.f);
  EXPECT_GT(b.axleFront->localPosition().y, lifted + 0.05f);
}

// The rumble and the rest of the game ask whether the bike is down with either wheel; the model's own `grounded`
// only tells of the rear wheel, the last one the step looks at.
TEST(BikeGround, TheBikeIsOnTheGroundWithEitherWheelAndALiftedFrontWheelDoesNotCount) {
  struct Case {
    const char* name;
    float zMin, zMax;  // the ground's extent along the bike, m (the wheels sit at z = +-0.7)
    float wheelie;     // degrees
    bool onGround;
  };
  const Case cases[] = {
      {"both wheels", -10.f, 10.f, 0.f, true},
      {"front wheel only", 0.2f, 10.f, 0.f, true},
      {"rear wheel only", -10.f, -0.2f, 0.f, true},
      {"lifted front wheel only", 0.2f, 10.f, 10.f, false},
      {"no ground", 20.f, 30.f, 0.f, false},
  };
  for (const Case& c : cases) {
    rv::Engine engine;
    rv::GameObject& g = engine.createObject("ground");
    g.setTag("Road");
    g.setLayer(rv::Layers::Road);
    g.transform().setPosition({0.f, -0.5f, 0.5f * (c.zMin + c.zMax)});
    g.addComponent<rv::BoxCollider>()->setSize({10.f, 1.f, c.zMax - c.zMin});
    biketest::TestBike b = biketest::testBike(engine);
    BikeControl& bc = *b.control;
    bc.Wheelie = c.wheelie;
    frames(engine, 2);
    EXPECT_EQ(bc.onGround(), c.onGround) << c.name;
  }
}

// A bike that crashes mid-wheelie or leaned over has its controller switched off by the bike manager in the same
// frame: the visible body must not stay pitched up or leaned on its own above the wheels for the whole crash (the
// front wheel then lay a metre from the fork).
TEST(BikeWheelie, ACrashedBikesBodySettlesOnItsWheelsWhenItsControllerIsSwitchedOff) {
  rv::Engine engine;
  biketest::flatGround(engine);
  biketest::TestBike b = biketest::testBike(engine);
  BikeControl& bc = *b.control;
  frames(engine, 20);
  bc.Wheelie = 30.f;
  b.mainBody->setLocalRotation(rv::Quaternion::euler(-30.f, 0.f, 25.f));
  bc.crash = true;
  bc.setEnabled(false);
  frames(engine, 5);
  EXPECT_EQ(bc.Wheelie, 0.f);
  EXPECT_LT(rv::Quaternion::angle(b.mainBody->localRotation(), rv::Quaternion::identity()), 1e-3f);
}

// --- surfaces ----------------------------------------------------------------------------------------------------

TEST(BikeSurface, SandAndGrassRestartTheDriveTorqueEveryStepAboveSandMaxSpeed) {
  struct Case {
    const char* tag;
    float sandMaxSpeed;
    bool cut;
  };
  const Case cases[] = {{"Sand", 2.f, true}, {"Grass", 2.f, true}, {"Road", 2.f, false}, {"Sand", 1000.f, false}};
  for (const Case& c : cases) {
    rv::Engine engine;
    biketest::flatGround(engine, c.tag);
    biketest::TestBike b = biketest::testBike(engine);
    BikeControl& bc = *b.control;
    bc.sandMaxSpeed = c.sandMaxSpeed;
    frames(engine, 25);
    int checked = 0;
    for (int i = 0; i < 150; ++i) {
      bc.setDriverInput({.accel = 1.f});
      engine.frame(DT);
      if (i < 50 || bc.speed <= 2.f) continue;
      // One step's torque: what the drive wheel gets when it starts from zero.
      const float one = bc.curTorque * bc.bikeSetting.gears[static_cast<std::size_t>(bc.currentGear)] *
                        bc.efficiencyAt(bc.motorRPM);
      ASSERT_GT(one, 0.f);
      ++checked;
      if (c.cut)
        EXPECT_FLOAT_EQ(b.rear()->motorTorque(), one) << c.tag << " frame " << i;
      else
        EXPECT_GT(b.rear()->motorTorque(), 2.f * one) << c.tag << " frame " << i;
    }
    EXPECT_GT(checked, 50) << c.tag;
  }
}

// --- creation ----------------------------------------------------------------------------------------------------

TEST(BikeControlCreation, BuildsOneWheelColliderPerWheelNodeFromTheSettings) {
  rv::Engine engine;
  biketest::TestBike b = biketest::testBike(engine, [](BikeControl& c) {
    c.bikeWheels.setting = {0.35f, 15.f, 0.25f};
    c.bikeSetting.springs = 30000.f;
    c.bikeSetting.dampers = 3000.f;
    c.bikeSetting.stiffness = 1.2f;
    c.bikeSetting.maxSteerAngle = 28.f;
  });
  BikeControl& bc = *b.control;
  EXPECT_FALSE(bc.NeutralGear);  // automatic gearbox
  ASSERT_EQ(bc.myRigidbody, b.body);
  const char* names[] = {"wheelFrontWheelCollider", "wheelBackWheelCollider"};
  for (int i = 0; i < 2; ++i) {
    const BikeControl::WheelComponent& w = bc.wheels[static_cast<std::size_t>(i)];
    ASSERT_TRUE(w.collider);
    const rv::Transform& node = w.collider->transform();
    EXPECT_EQ(node.gameObject().name(), names[i]);
    EXPECT_EQ(node.parent(), &b.root->transform());
    EXPECT_EQ(node.gameObject().layer(), b.root->layer());
    EXPECT_FLOAT_EQ(node.localPosition().z, i == 0 ? 0.7f : -0.7f);
    EXPECT_FLOAT_EQ(w.maxSteer, i == 0 ? 28.f : 0.f);
    EXPECT_EQ(w.drive, i == 1);
    EXPECT_FLOAT_EQ(w.collider->radius(), 0.35f);
    EXPECT_FLOAT_EQ(w.collider->mass(), 15.f);
    EXPECT_FLOAT_EQ(w.collider->suspensionDistance(), 0.25f);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring().spring, 30000.f);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring().damper, 3000.f);
    const rv::WheelFrictionCurve f = w.collider->forwardFriction();
    const rv::WheelFrictionCurve s = w.collider->sidewaysFriction();
    EXPECT_FLOAT_EQ(f.extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(f.asymptoteSlip, 0.8f);
    EXPECT_FLOAT_EQ(f.asymptoteValue, 0.5f);
    EXPECT_FLOAT_EQ(s.extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(s.asymptoteSlip, 0.5f);
    EXPECT_FLOAT_EQ(s.asymptoteValue, 0.75f);
    EXPECT_FLOAT_EQ(f.stiffness, 1.2f);
    EXPECT_FLOAT_EQ(s.stiffness, 1.2f);
  }
  EXPECT_FALSE(bc.isDriving);  // until its first enable
  engine.frame(DT);
  EXPECT_TRUE(bc.isDriving);
  EXPECT_TRUE(bc.willPassHalfWay);
}

TEST(BikeControlCreation, ABikeWithoutWheelsSaysSoAndDoesNotDrive) {
  rv::LogCapture log;
  rv::Engine engine;
  biketest::TestBike b = biketest::testBike(engine, [](BikeControl& c) { c.bikeWheels.wheels.wheelBack = nullptr; });
  EXPECT_EQ(log.countContaining("BikeControl on \"moto\": wheelFront and wheelBack must both be set"), 1);
  frames(engine, 3);
  EXPECT_FALSE(b.control->isDriving);
  EXPECT_EQ(b.control->wheels[0].collider, nullptr);
}

}  // namespace
}  // namespace rivora
