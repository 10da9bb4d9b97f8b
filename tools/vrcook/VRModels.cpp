#include "vrcook/VRModels.h"

#include <algorithm>
#include <cmath>

#include "bikecook/BikeShapes.h"

namespace rivora::vrcook {
namespace {

using bikecook::BikeShapes;
using trackcook::kPi;

GlbMaterial material(const std::string& name, std::array<double, 4> colour) {
  GlbMaterial m;
  m.name = name;
  m.colour = colour;
  return m;
}

// A flat rectangle on the ground (y), facing up, from x0..x1 and z0..z1, its texture repeating every `tile` m.
void ground(MeshPart& part, double x0, double x1, double z0, double z1, double y, double tile) {
  part.quad(Vec3(x0, y, z0), Vec3(x1, y, z0), Vec3(x1, y, z1), Vec3(x0, y, z1), Vec2(x0 / tile, z0 / tile),
            Vec2(x1 / tile, z0 / tile), Vec2(x1 / tile, z1 / tile), Vec2(x0 / tile, z1 / tile), Vec3(0, 1, 0));
}

// An upright cylinder about the y axis through (x, z), from y0 to y1, closed at both ends.
void drum(MeshPart& part, double x, double z, double radius, double y0, double y1, int sides) {
  BikeShapes::tube(part, Vec3(x, y0, z), Vec3(x, y1, z), radius, sides);
}

// A wheel: a short cylinder along x.
void wheel(MeshPart& part, double x, double y, double z, double radius, double width) {
  BikeShapes::tube(part, Vec3(x - width * 0.5, y, z), Vec3(x + width * 0.5, y, z), radius, 12);
}

struct CarShape {
  double length, width, bodyHeight, groundGap;  // m
  double cabinFrom, cabinTo, cabinHeight;       // cabin along z (from the back), m
  std::array<double, 4> paint;
};

constexpr std::array<CarShape, 3> carShapes{{
    {4.0, 1.8, 0.75, 0.3, 1.0, 3.1, 0.65, {0.85, 0.12, 0.1, 1.0}},   // hatchback: short, cabin far back
    {4.8, 2.0, 1.15, 0.35, 0.2, 3.9, 0.75, {0.95, 0.95, 0.92, 1.0}},  // van: tall, cabin almost the whole length
    {5.4, 2.0, 0.85, 0.45, 2.9, 4.3, 0.8, {0.15, 0.35, 0.75, 1.0}},   // pickup: cabin forward, open bed behind
}};

}  // namespace

VRModels::Model VRModels::roadSegment() {
  Model m;
  MeshPart asphalt("asphalt", "vrRoad"), lines("lines", "vrLine"), centre("centre", "vrCentreLine"),
      verge("verge", "vrVerge"), rail("rail", "vrRail"), post("post", "vrPost");
  const double left = laneX.front() - laneWidth * 0.5, right = laneX.back() + laneWidth * 0.5;
  // A few centimetres past both ends, so that neighbouring segments overlap instead of leaving a hairline between.
  ground(asphalt, left, right, -0.05, segmentLength + 0.05, 0.0, 10.0);
  // Verges out to the horizon's side, a little below the road so that they never fight with it.
  ground(verge, left - 120.0, left - 0.6, 0.0, segmentLength, -0.02, 8.0);
  ground(verge, right + 0.6, right + 120.0, 0.0, segmentLength, -0.02, 8.0);
  ground(verge, left - 0.6, left, 0.0, segmentLength, -0.01, 8.0);
  ground(verge, right, right + 0.6, 0.0, segmentLength, -0.01, 8.0);
  // Edge lines, dashed lane lines (3 m painted in 10 m) and the double centre line between the two directions.
  const double y = 0.01;
  ground(lines, left + 0.3, left + 0.45, 0.0, segmentLength, y, 1.0);
  ground(lines, right - 0.45, right - 0.3, 0.0, segmentLength, y, 1.0);
  for (double x : {laneX[0] + laneWidth * 0.5, laneX[2] + laneWidth * 0.5})
    for (double z = 0.0; z < segmentLength; z += 10.0) ground(lines, x - 0.08, x + 0.08, z, z + 3.0, y, 1.0);
  const double mid = laneX[1] + laneWidth * 0.5;
  ground(centre, mid - 0.3, mid - 0.15, 0.0, segmentLength, y, 1.0);
  ground(centre, mid + 0.15, mid + 0.3, 0.0, segmentLength, y, 1.0);
  // Guard rails on posts every 4 m at the asphalt's edges, outside the edge lines and inside the ride's barrier
  // volumes (x 23.5..24.5 and 42.5..43.5), so that no road shows beyond a rail.
  for (double x : {left + railInset, right - railInset}) {
    BikeShapes::box(rail, Vec3(x, 0.7, segmentLength * 0.5), Vec3(0.1, 0.3, segmentLength));
    for (double z = 2.0; z < segmentLength; z += 4.0) BikeShapes::box(post, Vec3(x, 0.35, z), Vec3(0.12, 0.7, 0.12));
  }
  m.parts = {asphalt, lines, centre, verge, rail, post};
  m.materials = {material("vrRoad", {0.3, 0.3, 0.32, 1}), material("vrLine", {0.95, 0.95, 0.95, 1}),
                 material("vrCentreLine", {0.95, 0.75, 0.1, 1}), material("vrVerge", {0.22, 0.4, 0.15, 1}),
                 material("vrRail", {0.75, 0.77, 0.8, 1}), material("vrPost", {0.35, 0.35, 0.38, 1})};
  return m;
}

VRModels::Model VRModels::car(int index) {
  const CarShape& s = carShapes[static_cast<std::size_t>(std::clamp(index, 0, 2))];
  Model m;
  MeshPart paint("body", "vrCarPaint" + std::to_string(index)), glass("glass", "vrCarGlass"),
      tyre("tyres", "vrCarTyre"), lights("lights", "vrCarLight"), rear("rearLights", "vrCarRearLight");
  const double back = -s.length * 0.5, top = s.groundGap + s.bodyHeight;
  BikeShapes::box(paint, Vec3(0, s.groundGap + s.bodyHeight * 0.5, 0), Vec3(s.width, s.bodyHeight, s.length));
  // The cabin: paint pillars round a glass house a little narrower than the body.
  const double cz = back + (s.cabinFrom + s.cabinTo) * 0.5, cl = s.cabinTo - s.cabinFrom;
  BikeShapes::box(glass, Vec3(0, top + s.cabinHeight * 0.45, cz), Vec3(s.width * 0.86, s.cabinHeight * 0.9, cl * 0.96));
  BikeShapes::box(paint, Vec3(0, top + s.cabinHeight * 0.95, cz), Vec3(s.width * 0.88, s.cabinHeight * 0.1, cl));
  if (index == 2)  // the pickup's bed walls
    for (double x : {-s.width * 0.45, s.width * 0.45})
      BikeShapes::box(paint, Vec3(x, top + 0.2, back + s.cabinFrom * 0.5), Vec3(0.1, 0.4, s.cabinFrom));
  const double r = 0.34, wx = s.width * 0.5 - 0.1;
  for (double z : {back + 0.85, -back - 0.85})
    for (double x : {-wx, wx}) wheel(tyre, x, r, z, r, 0.26);
  for (double x : {-s.width * 0.35, s.width * 0.35}) {
    BikeShapes::box(lights, Vec3(x, s.groundGap + s.bodyHeight * 0.7, -back + 0.01), Vec3(0.35, 0.15, 0.04));
    BikeShapes::box(rear, Vec3(x, s.groundGap + s.bodyHeight * 0.7, back - 0.01), Vec3(0.3, 0.15, 0.04));
  }
  m.parts = {paint, glass, tyre, lights, rear};
  m.materials = {material(paint.material(), s.paint), material("vrCarGlass", {0.12, 0.16, 0.22, 1}),
                 material("vrCarTyre", {0.06, 0.06, 0.06, 1}), material("vrCarLight", {1, 0.97, 0.8, 1}),
                 material("vrCarRearLight", {0.9, 0.05, 0.05, 1})};
  return m;
}

VRModels::Model VRModels::coin() {
  Model m;
  MeshPart gold("coin", "vrCoin");
  // A thick disc about the z axis: a short tube from z −0.06 to +0.06.
  BikeShapes::tube(gold, Vec3(0, 1.0, -0.06), Vec3(0, 1.0, 0.06), 0.6, 20);
  m.parts = {gold};
  m.materials = {material("vrCoin", {1.0, 0.8, 0.15, 1})};
  return m;
}

VRModels::Model VRModels::oilCan() {
  Model m;
  MeshPart body("drum", "vrOilCan"), band("band", "vrOilBand");
  drum(body, 0, 0, 0.4, 0.0, 1.2, 16);
  drum(band, 0, 0, 0.41, 0.5, 0.7, 16);
  m.parts = {body, band};
  m.materials = {material("vrOilCan", {0.8, 0.1, 0.08, 1}), material("vrOilBand", {0.95, 0.95, 0.95, 1})};
  return m;
}

Image VRModels::motoBack() {
  // 512 × 256: tank, dash with its dial, bars and grips. The tank stops 4 pixels short of the bottom edge (which
  // the HUD puts below the screen): a filtered edge row would otherwise pick up the opposite one.
  Image img(512, 256, {0, 0, 0, 0});
  const trackcook::Rgba tank{200, 30, 30, 255}, dark{25, 25, 28, 255}, chrome{190, 195, 200, 255},
      dial{235, 235, 225, 255}, needle{220, 40, 20, 255};
  img.fillQuad(Vec2(176, 252), Vec2(336, 252), Vec2(300, 150), Vec2(212, 150), tank);
  img.fillQuad(Vec2(200, 160), Vec2(312, 160), Vec2(296, 110), Vec2(216, 110), dark);
  img.disc(Vec2(256, 128), 30, chrome);
  img.disc(Vec2(256, 128), 25, dial);
  img.line(Vec2(256, 128), Vec2(274, 112), 3, needle);
  img.line(Vec2(60, 96), Vec2(216, 120), 12, chrome);
  img.line(Vec2(452, 96), Vec2(296, 120), 12, chrome);
  img.line(Vec2(20, 90), Vec2(80, 99), 22, dark);
  img.line(Vec2(492, 90), Vec2(432, 99), 22, dark);
  for (double x : {120.0, 392.0}) img.disc(Vec2(x, 86), 12, dark);  // mirrors' stems
  return img;
}

Image VRModels::speedLines() {
  Image img(256, 256, {0, 0, 0, 0});
  for (int i = 0; i < 24; ++i) {
    const double a = i * (2.0 * kPi / 24.0) + (i % 3) * 0.07;
    const Vec2 dir(std::cos(a), std::sin(a));
    const double from = 70.0 + (i % 4) * 9.0;
    img.line(Vec2(128, 128) + dir * from, Vec2(128, 128) + dir * 180.0, 1.5, {255, 255, 255, 255});
  }
  return img;
}

std::map<std::string, VRModels::Json> VRModels::materials() {
  std::map<std::string, Json> out;
  auto colour = [](const std::array<double, 4>& c) { return Json::array({c[0], c[1], c[2], c[3]}); };
  std::vector<GlbMaterial> all;
  for (const Model& model : {roadSegment(), car(0), car(1), car(2), coin(), oilCan()})
    for (const GlbMaterial& g : model.materials)
      if (std::none_of(all.begin(), all.end(), [&](const GlbMaterial& a) { return a.name == g.name; }))
        all.push_back(g);
  for (const GlbMaterial& g : all) {
    Json m{{"shader", "Standard"}, {"colors", {{"_Color", colour(g.colour)}}}};
    out.emplace("vr/materials/" + g.name, m);
  }
  out.emplace("vr/materials/vrSpeedLines",
              Json{{"shader", "Transparent"},
                   {"colors", {{"_Color", colour({1, 1, 1, 1})}}},
                   {"textures", {{"_MainTex", "vr/textures/speedLines"}}}});
  return out;
}

std::map<std::string, std::vector<std::uint8_t>> VRModels::models() {
  std::map<std::string, std::vector<std::uint8_t>> out;
  auto write = [&out](const std::string& name, const Model& m) {
    std::vector<const MeshPart*> parts;
    for (const MeshPart& p : m.parts) parts.push_back(&p);
    out.emplace("vr/models/" + name, trackcook::GlbWriter::write(name, parts, m.materials));
  };
  write("roadSegment", roadSegment());
  for (int i = 0; i < 3; ++i) write("car" + std::to_string(i), car(i));
  write("coin", coin());
  write("oilCan", oilCan());
  return out;
}

}  // namespace rivora::vrcook
