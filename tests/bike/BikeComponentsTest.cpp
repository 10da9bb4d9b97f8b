#include "bike/BikeComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using nlohmann::json;

// A bike template with every node the controller names; `fields` are the controller's.
json bikeTemplate(const json& fields) {
  json control = fields;
  control["type"] = "BikeControl";
  auto node = [](const char* name, json children = json::array()) {
    return json{{"name", name}, {"children", std::move(children)}};
  };
  json axleFront = node("AxleFront", json::array({node("wheelFront")}));
  axleFront["transform"] = {{"position", {0, 0, 0.7}}};
  json axleBack = node("AxleBack", json::array({node("wheelBack")}));
  axleBack["transform"] = {{"position", {0, 0, -0.7}}};
  return {{"name", "moto"},
          {"components", json::array({{{"type", "Rigidbody"}}, control})},
          {"children", json::array({axleFront, axleBack,
                                    node("MainBody", json::array({node("bikeSteer"), node("brakeLight")})),
                                    node("rider"), node("views", json::array({node("near"), node("far")}))})}};
}

class BikeComponentsTest : public ::testing::Test {
 protected:
  BikeComponentsTest() : store(std::filesystem::path("/nonexistent/cooked"), std::filesystem::path("/nonexistent")) {
    rv::registerDefaultLoaders(store);
    registry.registerType<rv::Rigidbody>("Rigidbody");  // the bike's body, without fields
    registerBikeComponents(registry);
    engine.setResources(&store);
  }
  rv::GameObject* instantiate(const json& fields) {
    rv::Prefab prefab(bikeTemplate(fields), "moto.prefab.json", store);
    return prefab.instantiate(engine, registry);
  }

  rv::Resources store;
  rv::ComponentRegistry registry;
  rv::Engine engine;
};

TEST_F(BikeComponentsTest, ATemplateSetsTheTuningFieldsNodesAndSurfaces) {
  const json fields = json::parse(R"({
    "wheelFront": {"node": "AxleFront/wheelFront"}, "wheelBack": {"node": "AxleBack/wheelBack"},
    "AxleFront": {"node": "AxleFront"}, "AxleBack": {"node": "AxleBack"},
    "Radius": 0.32, "Weight": 18, "Distance": 0.15,
    "brakeLights": ["MainBody/brakeLight"], "brakeParticlePrefab": null,
    "showNormalGizmos": true,
    "hitGround": [{"tag": "Road"},
                  {"tag": "Sand", "grounded": true, "brakeSound": "sound/skidSand", "groundSound": "sound/sand",
                   "brakeColor": [0.8, 0.7, 0.5]}],
    "bikerMan": {"node": "rider"}, "cameraSwitchView": ["views/near", "views/far"],
    "MainBody": {"node": "MainBody"}, "bikeSteer": {"node": "MainBody/bikeSteer"},
    "maxWheelie": 35, "speedWheelie": 25, "slipBrake": 2.5, "springs": 32000, "dampers": 3800,
    "bikePower": 130, "shiftPower": 160, "brakePower": 7000, "shiftCentre": [0, -0.5, 0.1],
    "maxSteerAngle": 32, "maxTurn": 1.8, "shiftDownRPM": 1400, "shiftUpRPM": 4200, "idleRPM": 800,
    "stiffness": 1.1, "automaticGear": false, "gears": [-8, 8, 5, 3.5],
    "LimitBackwardSpeed": 50, "LimitForwardSpeed": 210, "idSound": 3
  })");
  rv::LogCapture log;
  rv::GameObject* moto = instantiate(fields);
  ASSERT_TRUE(moto) << log.text();
  EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
  BikeControl* c = moto->getComponent<BikeControl>();
  ASSERT_TRUE(c);
  rv::Transform& root = moto->transform();
  EXPECT_EQ(c->bikeWheels.wheels.wheelFront, root.find("AxleFront/wheelFront"));
  EXPECT_EQ(c->bikeWheels.wheels.wheelBack, root.find("AxleBack/wheelBack"));
  EXPECT_EQ(c->bikeWheels.wheels.AxleFront, root.find("AxleFront"));
  EXPECT_EQ(c->bikeWheels.wheels.AxleBack, root.find("AxleBack"));
  EXPECT_EQ(c->bikeSetting.MainBody, root.find("MainBody"));
  EXPECT_EQ(c->bikeSetting.bikeSteer, root.find("MainBody/bikeSteer"));
  EXPECT_EQ(c->bikeSetting.bikerMan, root.find("rider"));
  ASSERT_EQ(c->bikeSetting.cameraSwitchView.size(), 2u);
  EXPECT_EQ(c->bikeSetting.cameraSwitchView[1], root.find("views/far"));
  ASSERT_EQ(c->bikeLights.brakeLights.size(), 1u);
  EXPECT_EQ(c->bikeLights.brakeLights[0], root.find("MainBody/brakeLight"));
  EXPECT_FALSE(c->bikeParticles.brakeParticlePrefab);

  ASSERT_EQ(c->bikeSetting.hitGround.size(), 2u);
  const BikeControl::HitGround& road = c->bikeSetting.hitGround[0];
  EXPECT_EQ(road.tag, "Road");
  EXPECT_FALSE(road.grounded);
  const BikeControl::HitGround& sand = c->bikeSetting.hitGround[1];
  EXPECT_EQ(sand.tag, "Sand");
  EXPECT_TRUE(sand.grounded);
  EXPECT_EQ(sand.brakeSound, "sound/skidSand");
  EXPECT_EQ(sand.groundSound, "sound/sand");
  EXPECT_EQ(sand.brakeColor, rv::Color(0.8f, 0.7f, 0.5f, 1.f));

  const BikeControl::BikeSetting& s = c->bikeSetting;
  EXPECT_TRUE(s.showNormalGizmos);
  const float values[] = {s.maxWheelie, s.speedWheelie, s.slipBrake,    s.springs,    s.dampers,
                          s.bikePower,  s.shiftPower,   s.brakePower,   s.maxSteerAngle, s.maxTurn,
                          s.shiftDownRPM, s.shiftUpRPM, s.idleRPM,      s.stiffness,  s.LimitBackwardSpeed,
                          s.LimitForwardSpeed};
  const float expected[] = {35, 25, 2.5f, 32000, 3800, 130, 160, 7000, 32, 1.8f, 1400, 4200, 800, 1.1f, 50, 210};
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << "value " << i;
  EXPECT_EQ(s.shiftCentre, rv::Vector3(0.f, -0.5f, 0.1f));
  EXPECT_FALSE(s.automaticGear);
  EXPECT_TRUE(c->NeutralGear);  // a manual gearbox starts in neutral
  EXPECT_EQ(s.gears, (std::vector<float>{-8.f, 8.f, 5.f, 3.5f}));
  EXPECT_EQ(s.idSound, 3);

  // The wheel colliders are built from the template's wheel settings.
  ASSERT_TRUE(c->wheels[1].collider);
  EXPECT_FLOAT_EQ(c->wheels[1].collider->radius(), 0.32f);
  EXPECT_FLOAT_EQ(c->wheels[1].collider->mass(), 18.f);
  EXPECT_FLOAT_EQ(c->wheels[1].collider->suspensionDistance(), 0.15f);
  EXPECT_FLOAT_EQ(c->wheels[0].maxSteer, 32.f);
}

TEST_F(BikeComponentsTest, BadTemplateValuesNameTheirField) {
  struct Case {
    const char* fields;
    const char* report;
  };
  const Case cases[] = {
      {R"({"gears": [9]})", "/components/1/gears: needs a reverse ratio and at least one forward gear"},
      {R"({"maxSteerAngle": 0})", "/components/1/maxSteerAngle: must be > 0"},
      {R"({"shiftUpRPM": 600})", "/components/1/shiftUpRPM: must be above idleRPM"},
      {R"({"Radius": -1})", "/components/1/Radius: must be > 0"},
      {R"({"hitGround": {"tag": "Sand"}})", "/components/1/hitGround: expected an array of surfaces"},
      {R"({"hitGround": [{"tag": "Sand"}, {"dusty": true}]})",
       "/components/1/hitGround: surface 1: \"dusty\": unknown key of a surface"},
      {R"({"hitGround": [{"brakeColor": [1, 0]}]})",
       "/components/1/hitGround: surface 0: \"brakeColor\": expected a colour"},
      {R"({"hitGround": [{"grounded": 1}]})",
       "/components/1/hitGround: surface 0: \"grounded\": expected true or false"},
      {R"({"wheelSize": 2})", "/components/1/wheelSize: unknown"},
  };
  for (const Case& c : cases) {
    rv::LogCapture log;
    EXPECT_FALSE(instantiate(json::parse(c.fields))) << c.fields;
    EXPECT_EQ(log.countContaining(std::string("moto.prefab.json: ") + c.report), 1) << c.fields << "\n" << log.text();
  }
}

}  // namespace
}  // namespace rivora
