#pragma once
// A bike built in code on a flat box ground: a rigid body with a box for the frame, the wheel and axle nodes the
// controller builds its wheel colliders from, a visible body and a handlebar.
#include <functional>
#include <string>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace rivora::biketest {

constexpr float DT = 0.02f;  // one frame of this length runs exactly one fixed step

inline void frames(rv::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame(DT);
}

/// A static box 400 m across whose top is at y = 0, tagged as the surface under test.
inline rv::GameObject& flatGround(rv::Engine& engine, const std::string& tag = "Road") {
  rv::GameObject& g = engine.createObject("ground");
  g.setTag(tag);
  g.setLayer(rv::Layers::Road);
  g.transform().setPosition({0.f, -0.5f, 0.f});
  g.addComponent<rv::BoxCollider>()->setSize({400.f, 1.f, 400.f});
  return g;
}

struct TestBike {
  rv::GameObject* root = nullptr;
  rv::Rigidbody* body = nullptr;
  BikeControl* control = nullptr;
  rv::Transform* axleFront = nullptr;
  rv::Transform* axleBack = nullptr;
  rv::Transform* mainBody = nullptr;
  rv::WheelCollider* front() const { return control->wheels[0].collider; }
  rv::WheelCollider* rear() const { return control->wheels[1].collider; }
};

/// A 250 kg bike with wheels 1.4 m apart, standing at the origin facing +z with its suspension fully extended.
/// `tune` runs before the controller's creation, as a template's values would.
inline TestBike testBike(rv::Engine& engine, const std::function<void(BikeControl&)>& tune = {}) {
  TestBike b;
  engine.beginConstruction();
  rv::GameObject& root = engine.createObject("moto");
  root.setLayer(rv::Layers::Moto);
  b.root = &root;
  b.body = root.addComponent<rv::Rigidbody>();
  b.body->setMass(250.f);
  b.body->setSleepingAllowed(false);
  auto* frame = root.addComponent<rv::BoxCollider>();
  frame->setSize({0.4f, 0.5f, 1.6f});
  frame->setCenter({0.f, 0.4f, 0.f});
  auto child = [&engine](const char* name, rv::Transform& parent, const rv::Vector3& local) {
    rv::GameObject& o = engine.createObject(name, &parent);
    o.setLayer(rv::Layers::Moto);
    o.transform().setLocalPosition(local);
    return &o.transform();
  };
  b.axleFront = child("AxleFront", root.transform(), {0.f, 0.f, 0.7f});
  b.axleBack = child("AxleBack", root.transform(), {0.f, 0.f, -0.7f});
  rv::Transform* wheelFront = child("wheelFront", *b.axleFront, {});
  rv::Transform* wheelBack = child("wheelBack", *b.axleBack, {});
  b.mainBody = child("MainBody", root.transform(), {0.f, 0.3f, 0.f});
  rv::Transform* steer = child("bikeSteer", *b.mainBody, {0.f, 0.4f, 0.5f});
  b.control = root.addComponent<BikeControl>();
  BikeControl& c = *b.control;
  c.bikeWheels.wheels = {wheelFront, wheelBack, b.axleFront, b.axleBack};
  c.bikeSetting.MainBody = b.mainBody;
  c.bikeSetting.bikeSteer = steer;
  c.currentMaxSpeed = c.bikeSetting.LimitForwardSpeed;
  if (tune) tune(c);
  root.transform().setPosition({0.f, c.bikeWheels.setting.Radius + c.bikeWheels.setting.Distance, 0.f});
  engine.endConstruction();
  return b;
}

}  // namespace rivora::biketest
