#pragma once
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <tiny_gltf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/FieldRecord.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace rv::restest {

namespace fs = std::filesystem;

inline fs::path contentDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / "resources" / "content"; }

/// A fresh folder per test, removed when the test ends.
class TempDir : public rv::test::TempDir {
 public:
  TempDir() : rv::test::TempDir("rivora-res") {}
};

inline void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A 2×2 PNG: red, green on the top row; blue, half-transparent white below.
inline void writeCheckerPng(const fs::path& file) {
  const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  fs::create_directories(file.parent_path());
  ASSERT_NE(stbi_write_png(file.string().c_str(), 2, 2, 4, px, 2 * 4), 0);
}

/// Builds a small glTF model by appending typed arrays to one buffer.
class GltfBuilder {
 public:
  GltfBuilder() {
    model.asset.version = "2.0";
    model.buffers.emplace_back();
  }

  template <typename T>
  int accessor(const std::vector<T>& values, int componentType, int type, int elementCount) {
    auto& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    data.insert(data.end(), bytes, bytes + view.byteLength);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = static_cast<std::size_t>(elementCount);
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
  }
  int vec3(const std::vector<float>& v) {
    return accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, static_cast<int>(v.size() / 3));
  }
  int vec2(const std::vector<float>& v) {
    return accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, static_cast<int>(v.size() / 2));
  }

  std::string glb() {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    EXPECT_TRUE(writer.WriteGltfSceneToStream(&model, out, false, true));
    return out.str();
  }

  tinygltf::Model model;
};

/// Two meshes. "deck" (a 1 m quad in the XZ plane, uint16 indices, normals up, uvs, material 0) is used by a node
/// moved 10 m along x. "post" is used by no node and has two triangles: one without indices or normals
/// (material 1), one with uint32 indices and no material.
inline std::string testGlb() {
  GltfBuilder b;
  tinygltf::Primitive quad;
  quad.attributes["POSITION"] = b.vec3({0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1});
  quad.attributes["NORMAL"] = b.vec3({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
  quad.attributes["TEXCOORD_0"] = b.vec2({0, 0, 1, 0, 1, 1, 0, 1});
  quad.indices = b.accessor(std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_TYPE_SCALAR, 6);
  quad.material = 0;
  quad.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh deck;
  deck.name = "deck";
  deck.primitives.push_back(quad);

  tinygltf::Primitive bare;
  bare.attributes["POSITION"] = b.vec3({0, 0, 0, 0, 2, 0, 1, 0, 0});
  bare.material = 1;
  bare.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Primitive indexed;
  indexed.attributes["POSITION"] = b.vec3({0, 0, 0, 0, 0, 3, -1, 0, 0});
  indexed.indices = b.accessor(std::vector<std::uint32_t>{2, 1, 0}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                               TINYGLTF_TYPE_SCALAR, 3);
  indexed.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh post;
  post.name = "post";
  post.primitives = {bare, indexed};

  b.model.meshes = {deck, post};
  tinygltf::Node node;
  node.mesh = 0;
  node.translation = {10, 0, 0};
  b.model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes = {0};
  b.model.scenes.push_back(scene);
  b.model.defaultScene = 0;
  tinygltf::Material m0, m1;
  m0.name = "paint";
  m1.name = "metal";
  b.model.materials = {m0, m1};
  return b.glb();
}

// --- components for the prefab and scene tests ---------------------------------------------------------------

/// Counts awakes of every test component, so a test can tell that nothing half-built woke up.
inline int& awakeCount() {
  static int n = 0;
  return n;
}
/// The type names of the test components in the order their updates ran.
inline std::vector<std::string>& updateOrder() {
  static std::vector<std::string> order;
  return order;
}

class Spinner : public Behaviour<Spinner> {
 public:
  float speed = 1.f;
  void awake() override { ++awakeCount(); }
  void update() override { updateOrder().push_back("Spinner"); }
  std::string_view typeName() const override { return "Spinner"; }
};

class Probe : public Behaviour<Probe> {
 public:
  GameObject* target = nullptr;
  Transform* pivot = nullptr;
  Spinner* spinner = nullptr;
  std::shared_ptr<TextAsset> note;
  /// What awake saw: every reference already set.
  bool refsSetAtAwake = false;
  void awake() override {
    ++awakeCount();
    refsSetAtAwake = target && pivot && spinner;
  }
  void update() override { updateOrder().push_back("Probe"); }
  std::string_view typeName() const override { return "Probe"; }
};

struct Tuning {
  float grip = 1.f;
  int gears = 4;
  std::string label = "stock";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, grip, gears, label)

enum class Mode { Slow, Fast };

class AllFields : public Behaviour<AllFields> {
 public:
  bool flag = false;
  int count = 0;
  int wholeFloat = 0;
  float ratio = 0.f;
  double precise = 0.0;
  std::string label;
  Vector2 offset;
  Vector3 point;
  Quaternion turn;
  Color tint;
  AnimationCurve curve;
  std::vector<float> weights;
  std::vector<int> gears;
  std::vector<std::string> names;
  std::vector<Vector3> path;
  Mode mode = Mode::Slow;
  Tuning tuning;
  float untouched = 42.f;
};

constexpr int SPINNER_PRIORITY = -50;

inline void registerTestComponents(ComponentRegistry& r) {
  r.registerType<Spinner>("Spinner", SPINNER_PRIORITY, [](Spinner& s, FieldReader& f) { f.read("speed", s.speed); });
  r.registerType<Probe>("Probe", 0, [](Probe& p, FieldReader& f) {
    f.readRef("target", p.target);
    f.readRef("pivot", p.pivot);
    f.readRef("spinner", p.spinner);
    f.readAsset("note", p.note);
  });
  r.registerType<AllFields>("AllFields", 0, [](AllFields& a, FieldReader& f) {
    f.read("flag", a.flag);
    f.read("count", a.count);
    f.read("wholeFloat", a.wholeFloat);
    f.read("ratio", a.ratio);
    f.read("precise", a.precise);
    f.read("label", a.label);
    f.read("offset", a.offset);
    f.read("point", a.point);
    f.read("turn", a.turn);
    f.read("tint", a.tint);
    f.read("curve", a.curve);
    f.read("weights", a.weights);
    f.read("gears", a.gears);
    f.read("names", a.names);
    f.read("path", a.path);
    f.readEnum("mode", a.mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    readRecord(f, "tuning", a.tuning);
    f.read("untouched", a.untouched);
  });
}

/// An engine with the store on the fixture content (and a temp cooked folder holding the generated checker
/// texture and road mesh), and a registry with the test and resource components.
class ResourceWorld {
 public:
  ResourceWorld() : store(cooked.path(), contentDir()) {
    registerDefaultLoaders(store);
    registerResourceComponents(registry);
    registerTestComponents(registry);
    engine.setResources(&store);
    writeCheckerPng(cooked.path() / "textures" / "checker.png");
    writeFile(cooked.path() / "models" / "road.glb", testGlb());
    awakeCount() = 0;
    updateOrder().clear();
  }

  TempDir cooked;
  Resources store;
  ComponentRegistry registry;
  Engine engine;
};

}  // namespace rv::restest
