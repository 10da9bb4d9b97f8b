#include "bikecook/RiderRig.h"

#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <sstream>

#include "platform/core/Quaternion.h"

namespace rivora::bikecook {

namespace {

using Json = RiderRig::Json;

double round3(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;
}
Json rigVec(const Vec3& v) { return Json::array({round3(v.x), round3(v.y), round3(v.z)}); }
Json rigNode(const std::string& path) { return {{"node", path}}; }

// The ragdoll part a bone carries: a box in the bone's frame, its mass and its joint to the nearest ancestor
// with a body.
struct Body {
  Vec3 centre, size;
  double mass = 0.0;       // kg
  double swing = 0.0;      // degrees
  double twist = 0.0;      // degrees
};

struct Bone {
  const char* name;
  int parent;    // index into kBones, −1 for the root
  Vec3 offset;   // from the parent's origin, m (bone frames carry no rotation at bind time)
  bool hasBody;
  Body body;
};

// A seated rider of about 1.75 m and 70 kg. Left is −x.
const Bone kBones[] = {
    {"hips", -1, {0.0, 0.10, 0.0}, true, {{0.0, 0.02, 0.0}, {0.30, 0.16, 0.20}, 12.0, 0, 0}},
    {"spine", 0, {0.0, 0.10, 0.0}, false, {}},
    {"chest", 1, {0.0, 0.14, 0.0}, true, {{0.0, 0.11, 0.0}, {0.30, 0.24, 0.18}, 18.0, 25, 15}},
    {"neck", 2, {0.0, 0.24, 0.0}, false, {}},
    {"head", 3, {0.0, 0.06, 0.0}, true, {{0.0, 0.11, 0.01}, {0.24, 0.26, 0.28}, 5.0, 40, 30}},
    {"upperArmL", 2, {-0.21, 0.20, 0.0}, true, {{0.0, -0.06, 0.15}, {0.09, 0.14, 0.28}, 3.0, 70, 30}},
    {"foreArmL", 5, {0.0, -0.12, 0.29}, true, {{0.0, -0.02, 0.14}, {0.08, 0.08, 0.28}, 2.0, 60, 10}},
    {"handL", 6, {0.0, -0.04, 0.28}, false, {}},
    {"upperArmR", 2, {0.21, 0.20, 0.0}, true, {{0.0, -0.06, 0.15}, {0.09, 0.14, 0.28}, 3.0, 70, 30}},
    {"foreArmR", 8, {0.0, -0.12, 0.29}, true, {{0.0, -0.02, 0.14}, {0.08, 0.08, 0.28}, 2.0, 60, 10}},
    {"handR", 9, {0.0, -0.04, 0.28}, false, {}},
    {"thighL", 0, {-0.10, -0.02, 0.02}, true, {{0.0, -0.02, 0.23}, {0.13, 0.13, 0.40}, 8.0, 50, 15}},
    {"shinL", 11, {0.0, -0.04, 0.44}, true, {{0.0, -0.22, -0.02}, {0.10, 0.40, 0.10}, 4.0, 60, 10}},
    {"footL", 12, {0.0, -0.45, -0.04}, false, {}},
    {"thighR", 0, {0.10, -0.02, 0.02}, true, {{0.0, -0.02, 0.23}, {0.13, 0.13, 0.40}, 8.0, 50, 15}},
    {"shinR", 14, {0.0, -0.04, 0.44}, true, {{0.0, -0.22, -0.02}, {0.10, 0.40, 0.10}, 4.0, 60, 10}},
    {"footR", 15, {0.0, -0.45, -0.04}, false, {}},
};
constexpr int kBoneCount = static_cast<int>(std::size(kBones));

int boneIndex(const std::string& name) {
  for (int i = 0; i < kBoneCount; ++i)
    if (name == kBones[i].name) return i;
  return -1;
}

// The bone's origin in the rider's frame at bind time.
Vec3 bindPosition(int b) {
  Vec3 p(0.0);
  for (int i = b; i >= 0; i = kBones[i].parent) p += kBones[i].offset;
  return p;
}

// The path of a bone below the rider's node: "hips/spine/chest".
std::string bonePath(int b) {
  std::string path = kBones[b].name;
  for (int i = kBones[b].parent; i >= 0; i = kBones[i].parent) path = std::string(kBones[i].name) + "/" + path;
  return path;
}

// ---------------------------------------------------------------------------------------------------------------
// The skinned mesh: oriented boxes, one or more per bone.

struct Vertex {
  Vec3 position, normal;
  double u, v;
  std::array<int, 4> joints;
  std::array<float, 4> weights;
};

struct Primitive {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// A box from `from` to `to` (bone frame of `bone`, bind) `width` across (x) and `depth` the other way. The corners
// at `from` are shared half with `blendWith` (when ≥ 0), so the joint there bends smoothly.
void beam(Primitive& p, int bone, const Vec3& from, const Vec3& to, double width, double depth, int blendWith) {
  const Vec3 origin = bindPosition(bone);
  const Vec3 axis = glm::normalize(to - from);
  Vec3 side = std::fabs(axis.x) > 0.9 ? Vec3(0.0, 0.0, 1.0) : Vec3(1.0, 0.0, 0.0);
  side = glm::normalize(side - axis * glm::dot(side, axis));
  const Vec3 other = glm::cross(axis, side);
  const Vec3 hs = side * (0.5 * width), ho = other * (0.5 * depth);
  // Corner c: bit 0 side sign, bit 1 other sign, bit 2 at `to`.
  auto corner = [&](int c) {
    return ((c & 4) ? to : from) + ((c & 1) ? hs : -hs) + ((c & 2) ? ho : -ho);
  };
  struct Face {
    int c[4];
    Vec3 n;
  };
  const Face faces[] = {{{0, 1, 5, 4}, -other}, {{2, 6, 7, 3}, other}, {{0, 4, 6, 2}, -side},
                        {{1, 3, 7, 5}, side},   {{0, 2, 3, 1}, -axis}, {{4, 5, 7, 6}, axis}};
  const double uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (int k = 0; k < 4; ++k) {
      const int c = f.c[k];
      Vertex v;
      v.position = origin + corner(c);
      v.normal = f.n;
      v.u = uv[k][0];
      v.v = uv[k][1];
      const bool shared = !(c & 4) && blendWith >= 0;
      v.joints = {bone, shared ? blendWith : 0, 0, 0};
      v.weights = {shared ? 0.5f : 1.f, shared ? 0.5f : 0.f, 0.f, 0.f};
      p.vertices.push_back(v);
    }
    // Wound clockwise seen from outside (the engine's front faces); flipped when the corner order runs the other way.
    const Vec3 a = p.vertices[base].position, b = p.vertices[base + 1].position, c = p.vertices[base + 2].position;
    const bool clockwise = glm::dot(glm::cross(b - a, c - a), f.n) > 0.0;
    const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (int k = 0; k < 6; ++k) p.indices.push_back(base + (clockwise ? order[k] : flipped[k]));
  }
}

// A box centred at `centre` (bone frame) of `size`, wholly on `bone`.
void block(Primitive& p, int bone, const Vec3& centre, const Vec3& size, int blendWith = -1) {
  beam(p, bone, centre - Vec3(0.0, 0.5 * size.y, 0.0), centre + Vec3(0.0, 0.5 * size.y, 0.0), size.x, size.z,
       blendWith);
}

std::array<Primitive, 2> buildMesh() {
  Primitive helmet, suit;
  auto b = [](const char* n) { return boneIndex(n); };
  block(suit, b("hips"), {0.0, 0.02, 0.0}, {0.32, 0.18, 0.22});
  block(suit, b("spine"), {0.0, 0.07, 0.0}, {0.28, 0.16, 0.19}, b("hips"));
  block(suit, b("chest"), {0.0, 0.12, 0.0}, {0.36, 0.26, 0.22}, b("spine"));
  block(suit, b("neck"), {0.0, 0.03, 0.0}, {0.10, 0.08, 0.10}, b("chest"));
  block(helmet, b("head"), {0.0, 0.11, 0.01}, {0.26, 0.28, 0.30});
  for (const char* s : {"L", "R"}) {
    const std::string side = s;
    const int upper = b(("upperArm" + side).c_str()), fore = b(("foreArm" + side).c_str());
    const int hand = b(("hand" + side).c_str()), thigh = b(("thigh" + side).c_str());
    const int shin = b(("shin" + side).c_str()), foot = b(("foot" + side).c_str());
    beam(suit, upper, Vec3(0.0), kBones[fore].offset, 0.10, 0.10, -1);
    beam(suit, fore, Vec3(0.0), kBones[hand].offset, 0.085, 0.085, upper);
    beam(suit, hand, Vec3(0.0), {0.0, -0.01, 0.10}, 0.08, 0.04, fore);
    beam(suit, thigh, Vec3(0.0), kBones[shin].offset, 0.14, 0.15, b("hips"));
    beam(suit, shin, Vec3(0.0), kBones[foot].offset, 0.11, 0.11, thigh);
    beam(suit, foot, {0.0, -0.03, -0.05}, {0.0, -0.04, 0.20}, 0.10, 0.08, shin);
  }
  return {helmet, suit};
}

template <typename T>
int addData(tinygltf::Model& m, const std::vector<T>& data, int componentType, int type, std::size_t count,
            int target) {
  std::vector<unsigned char>& buf = m.buffers[0].data;
  const std::size_t offset = buf.size();
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  buf.insert(buf.end(), p, p + data.size() * sizeof(T));
  while (buf.size() % 4 != 0) buf.push_back(0);
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = offset;
  v.byteLength = data.size() * sizeof(T);
  if (target) v.target = target;
  m.bufferViews.push_back(v);
  tinygltf::Accessor a;
  a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
  a.componentType = componentType;
  a.type = type;
  a.count = count;
  m.accessors.push_back(a);
  return static_cast<int>(m.accessors.size() - 1);
}

// ---------------------------------------------------------------------------------------------------------------
// The animation controller's data.

Json pose(const char* name, std::initializer_list<std::pair<const char*, Vec3>> bones) {
  Json b = Json::object();
  for (const auto& [bone, euler] : bones) b[bonePath(boneIndex(bone))] = rigVec(euler);
  return {{"name", name}, {"bones", b}};
}

Json controller() {
  // Euler degrees [pitch, yaw, roll]: pitch tips a bone forward, roll leans it left.
  const Json poses = Json::array({
      pose("straight", {{"spine", {22, 0, 0}}, {"chest", {14, 0, 0}}, {"neck", {-24, 0, 0}}, {"head", {-8, 0, 0}}}),
      pose("leanLeft", {{"spine", {22, 0, 14}}, {"chest", {14, 0, 8}}, {"neck", {-24, 0, -12}}, {"head", {-8, 0, -8}}}),
      pose("leanRight",
           {{"spine", {22, 0, -14}}, {"chest", {14, 0, -8}}, {"neck", {-24, 0, 12}}, {"head", {-8, 0, 8}}}),
      pose("airborne", {{"spine", {6, 0, 0}}, {"chest", {6, 0, 0}}, {"neck", {-8, 0, 0}}, {"thighL", {25, 0, 0}},
                        {"thighR", {25, 0, 0}}}),
      pose("reverse", {{"spine", {4, 0, 0}}, {"chest", {4, 0, 0}}, {"upperArmR", {50, 0, 0}}, {"foreArmR", {20, 0, 0}},
                       {"thighL", {55, 0, 0}}, {"shinL", {-30, 0, 0}}, {"thighR", {55, 0, 0}}, {"shinR", {-30, 0, 0}}}),
      pose("slowFootDown", {{"spine", {16, 0, 0}}, {"chest", {10, 0, 0}}, {"neck", {-18, 0, 0}},
                            {"thighL", {55, 0, 0}}, {"shinL", {-30, 0, 0}}}),
  });
  const Json states = Json::array({
      {{"name", "airborne"}, {"when", Json::array({{{"parameter", "grounded"}, {"equals", false}}})}, {"pose", "airborne"}},
      {{"name", "reverse"}, {"when", Json::array({{{"parameter", "speed"}, {"less", -1}}})}, {"pose", "reverse"}},
      {{"name", "slow"},
       {"when", Json::array({{{"parameter", "speed"}, {"less", 30}}})},
       {"blend", {{"parameter", "speed"}, {"points", Json::array({Json::array({0, "slowFootDown"}), Json::array({30, "straight"})})}}}},
      {{"name", "ride"},
       {"blend",
        {{"parameter", "right"},
         {"points", Json::array({Json::array({-1, "leanLeft"}), Json::array({0, "straight"}),
                                 Json::array({1, "leanRight"})})}}}},
  });
  auto chain = [](const char* upper, const char* lower, const char* end, const Vec3& hint) {
    return Json{{"upper", bonePath(boneIndex(upper))},
                {"lower", bonePath(boneIndex(lower))},
                {"end", bonePath(boneIndex(end))},
                {"hint", rigVec(hint)}};
  };
  // Elbows bend down, out and back; knees forward and out.
  const Json ik{{"LeftHand", chain("upperArmL", "foreArmL", "handL", {-0.5, -1.0, -0.3})},
                {"RightHand", chain("upperArmR", "foreArmR", "handR", {0.5, -1.0, -0.3})},
                {"LeftFoot", chain("thighL", "shinL", "footL", {-0.3, 0.3, 1.0})},
                {"RightFoot", chain("thighR", "shinR", "footR", {0.3, 0.3, 1.0})}};
  return {{"type", "AnimationController"},
          {"parameters", {{"speed", 0}, {"right", 0}, {"grounded", true}}},
          {"transitionSeconds", 0.25},
          {"poses", poses},
          {"states", states},
          {"ik", ik}};
}

// The skeleton's node tree from bone `b` down, with the ragdoll's bodies, colliders and joints.
Json boneNode(int b) {
  const Bone& bone = kBones[b];
  Json n{{"name", bone.name}, {"layer", "Moto"}, {"transform", {{"position", rigVec(bone.offset)}}}};
  Json components = Json::array();
  if (bone.hasBody) {
    components.push_back({{"type", "Rigidbody"},
                          {"mass", bone.body.mass},
                          {"drag", 0.1},
                          {"angularDrag", 2.0},
                          {"isKinematic", true},
                          {"continuousCollision", true}});
    components.push_back(
        {{"type", "BoxCollider"}, {"center", rigVec(bone.body.centre)}, {"size", rigVec(bone.body.size)}});
    int up = bone.parent;
    while (up >= 0 && !kBones[up].hasBody) up = kBones[up].parent;
    if (up >= 0) {
      // The twist axis runs along the limb: towards the first child, or up the trunk.
      Vec3 axis(0.0, 1.0, 0.0);
      for (int c = 0; c < kBoneCount; ++c)
        if (kBones[c].parent == b) {
          axis = glm::normalize(kBones[c].offset);
          break;
        }
      components.push_back({{"type", "CharacterJoint"},
                            {"connectedBody", {{"node", std::string(RiderRig::riderPath) + "/" + bonePath(up)}}},
                            {"axis", rigVec(axis)},
                            {"swingLimit", bone.body.swing},
                            {"twistLimit", bone.body.twist}});
    }
  }
  if (!components.empty()) n["components"] = components;
  Json children = Json::array();
  for (int c = 0; c < kBoneCount; ++c)
    if (kBones[c].parent == b) children.push_back(boneNode(c));
  if (!children.empty()) n["children"] = children;
  return n;
}

// Grips and pegs of a bike in MainBody's frame.
Vec3 gripOf(const BikeDefinition& bike, const BikeModel& model, double side) {
  return model.steeringHead + Vec3(side * (0.5 * bike.look.handlebarWidth - 0.07), 0.10, -0.12) -
         model.mainBodyOrigin;
}
Vec3 pegOf(const BikeDefinition& bike, const BikeModel& model, double side) {
  const double z = bike.rearAxleZ() + 0.36 * bike.look.wheelbase;
  return Vec3(side * 0.19, bike.look.wheelRadius + 0.06, z) - model.mainBodyOrigin;
}

Json target(const char* name, const Vec3& position, double pitch) {
  Json t{{"name", name}, {"layer", "Moto"}, {"transform", {{"position", rigVec(position)}}}};
  if (pitch != 0.0) t["transform"]["rotation"] = Json::array({round3(pitch), 0, 0});
  return t;
}

}  // namespace

std::vector<std::uint8_t> RiderRig::meshGlb() {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "rivora bikecook";
  m.buffers.emplace_back();
  for (const char* name : {"helmet", "suit"}) {
    tinygltf::Material mat;
    mat.name = name;
    mat.pbrMetallicRoughness.metallicFactor = 0.0;
    mat.pbrMetallicRoughness.roughnessFactor = 0.8;
    m.materials.push_back(mat);
  }
  const std::array<Primitive, 2> parts = buildMesh();
  tinygltf::Mesh mesh;
  mesh.name = "rider";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Primitive& p = parts[k];
    std::vector<float> pos, nrm, uv, wts;
    std::vector<std::uint8_t> jts;
    for (const Vertex& v : p.vertices) {
      pos.insert(pos.end(), {float(v.position.x), float(v.position.y), float(v.position.z)});
      nrm.insert(nrm.end(), {float(v.normal.x), float(v.normal.y), float(v.normal.z)});
      uv.insert(uv.end(), {float(v.u), float(v.v)});
      for (int j : v.joints) jts.push_back(static_cast<std::uint8_t>(j));
      wts.insert(wts.end(), v.weights.begin(), v.weights.end());
    }
    const std::size_t n = p.vertices.size();
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = static_cast<int>(k);
    prim.attributes["POSITION"] =
        addData(m, pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF asks for the bounds of the positions.
    tinygltf::Accessor& pa = m.accessors.back();
    pa.minValues = {1e9, 1e9, 1e9};
    pa.maxValues = {-1e9, -1e9, -1e9};
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) {
        pa.minValues[c] = std::min(pa.minValues[c], double(pos[i * 3 + c]));
        pa.maxValues[c] = std::max(pa.maxValues[c], double(pos[i * 3 + c]));
      }
    prim.attributes["NORMAL"] =
        addData(m, nrm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] =
        addData(m, uv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["JOINTS_0"] =
        addData(m, jts, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["WEIGHTS_0"] =
        addData(m, wts, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = addData(m, p.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, p.indices.size(),
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    mesh.primitives.push_back(prim);
  }
  m.meshes.push_back(mesh);

  // Nodes: the mesh's, then the bones in table order (a parent always before its children).
  tinygltf::Node meshNode;
  meshNode.name = "riderMesh";
  meshNode.mesh = 0;
  meshNode.skin = 0;
  m.nodes.push_back(meshNode);
  tinygltf::Skin skin;
  skin.name = "rider";
  std::vector<float> inverseBind;
  for (int b = 0; b < kBoneCount; ++b) {
    tinygltf::Node n;
    n.name = kBones[b].name;
    n.translation = {kBones[b].offset.x, kBones[b].offset.y, kBones[b].offset.z};
    m.nodes.push_back(n);
    skin.joints.push_back(b + 1);
    const Vec3 p = bindPosition(b);
    const float ib[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(-p.x), float(-p.y), float(-p.z), 1};
    inverseBind.insert(inverseBind.end(), ib, ib + 16);
  }
  for (int b = 0; b < kBoneCount; ++b)
    if (kBones[b].parent >= 0) m.nodes[static_cast<std::size_t>(kBones[b].parent + 1)].children.push_back(b + 1);
  skin.skeleton = 1;
  skin.inverseBindMatrices =
      addData(m, inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, std::size_t(kBoneCount), 0);
  m.skins.push_back(skin);
  tinygltf::Scene scene;
  scene.name = "rider";
  scene.nodes = {0, 1};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  m.buffers[0].name = "rider";

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&m, out, false, true);
  const std::string s = out.str();
  return {s.begin(), s.end()};
}

std::map<std::string, Json> RiderRig::materials() {
  // White under the skin's texture; AI riders tint them with their colour.
  const Json white = Json::array({1.0, 1.0, 1.0, 1.0});
  return {{helmetMaterialPath,
           {{"shader", "Standard"},
            {"colors", {{"_Color", white}}},
            {"floats", {{"_Glossiness", 0.8}}},
            {"textures", {{"_MainTex", "playertex/helm_red"}}}}},
          {suitMaterialPath,
           {{"shader", "Standard"},
            {"colors", {{"_Color", white}}},
            {"floats", {{"_Glossiness", 0.3}}},
            {"textures", {{"_MainTex", "playertex/body_red"}}}}}};
}

Json RiderRig::riderNode(const BikeDefinition& bike, const BikeModel& model) {
  const double zSeat = bike.rearAxleZ() + 0.40 * bike.look.wheelbase;
  const Vec3 seat = Vec3(0.0, bike.look.seatHeight - 0.04, zSeat) - model.mainBodyOrigin;
  const std::string at = std::string(riderPath) + "/";
  Json mesh{{"name", "riderMesh"},
            {"layer", "Moto"},
            {"components",
             Json::array({{{"type", "MeshRenderer"},
                           {"materials", Json::array({{{"asset", helmetMaterialPath}}, {{"asset", suitMaterialPath}}})}},
                          {{"type", "SkinnedMeshRenderer"},
                           {"mesh", {{"asset", meshPath}}},
                           {"rootBone", rigNode(bonesRootPath)}}})}};
  Json hips = boneNode(0);
  // The ragdoll sleeps while the rider rides; the rider's component wakes it on a crash.
  hips["active"] = false;
  Json animation{{"type", "BikeAnimation"},
                 {"player", rigNode(riderPath)},
                 {"ikActive", true},
                 {"RestTime", 5},
                 {"rightHand", rigNode("MainBody/bikeSteer/ikRightHand")},
                 {"leftHand", rigNode("MainBody/bikeSteer/ikLeftHand")},
                 {"rightFoot", rigNode("MainBody/ikRightFoot")},
                 {"leftFoot", rigNode("MainBody/ikLeftFoot")},
                 {"bonesRoot", rigNode(bonesRootPath)},
                 {"playerMesh", rigNode(meshNodePath)}};
  return {{"name", "rider"},
          {"layer", "Moto"},
          {"transform", {{"position", rigVec(seat)}}},
          {"components", Json::array({controller(), animation})},
          {"children", Json::array({mesh, hips})}};
}

Json RiderRig::handTargets(const BikeDefinition& bike, const BikeModel& model) {
  // bikeSteer stands at the steering head, pitched by the rake; the targets undo the pitch so that a hand at rest
  // lines up with the bike.
  const Vec3 head = model.steeringHead - model.mainBodyOrigin;
  const rv::Quaternion unpitch = rv::Quaternion::euler(static_cast<float>(-model.steerPitch), 0.f, 0.f);
  Json out = Json::array();
  for (const auto& [name, side] : {std::pair{"ikLeftHand", -1.0}, std::pair{"ikRightHand", 1.0}}) {
    const Vec3 d = gripOf(bike, model, side) - head;
    const rv::Vector3 local = unpitch * rv::Vector3{float(d.x), float(d.y), float(d.z)};
    out.push_back(target(name, {local.x, local.y, local.z}, -model.steerPitch));
  }
  return out;
}

Json RiderRig::footTargets(const BikeDefinition& bike, const BikeModel& model) {
  return Json::array({target("ikLeftFoot", pegOf(bike, model, -1.0) + Vec3(0.0, 0.05, -0.06), 0.0),
                      target("ikRightFoot", pegOf(bike, model, 1.0) + Vec3(0.0, 0.05, -0.06), 0.0)});
}

}  // namespace rivora::bikecook
