#include "platform/anim/SkinnedMesh.h"

#include <tiny_gltf.h>

#include <cstring>

#include "platform/core/Log.h"

namespace rv {

namespace {

// Bytes of one accessor element by element: the start of element i, or null when the accessor is not as asked.
struct View {
  const unsigned char* data = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
};

bool view(const tinygltf::Model& m, int index, int type, int componentType, std::size_t componentSize, View& out) {
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  if (a.type != type || a.componentType != componentType || a.bufferView < 0 ||
      a.bufferView >= static_cast<int>(m.bufferViews.size()))
    return false;
  const tinygltf::BufferView& bv = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (bv.buffer < 0 || bv.buffer >= static_cast<int>(m.buffers.size())) return false;
  const std::vector<unsigned char>& buf = m.buffers[static_cast<std::size_t>(bv.buffer)].data;
  const std::size_t elem = componentSize * static_cast<std::size_t>(tinygltf::GetNumComponentsInType(type));
  const std::size_t stride = bv.byteStride ? bv.byteStride : elem;
  const std::size_t start = bv.byteOffset + a.byteOffset;
  if (a.count == 0 || start + stride * (a.count - 1) + elem > buf.size()) return false;
  out = {buf.data() + start, stride, a.count};
  return true;
}

}  // namespace

std::shared_ptr<SkinnedMesh> SkinnedMesh::loadGlb(const std::string& bytes, const std::filesystem::path& file) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()))) {
    Log::error(file.string(), ": ", err);
    return nullptr;
  }
  auto fail = [&file](const std::string& what) {
    Log::error(file.string(), ": ", what);
    return nullptr;
  };
  // A mesh without a skin is simply not a skinned mesh: scene preloading asks every .glb for every type it can
  // be, so this is no error here (a component that needed it reports the missing mesh).
  if (model.skins.empty()) return nullptr;
  auto geometry = Mesh::loadGlb(bytes, file);
  if (!geometry) return nullptr;
  if (model.meshes.size() != 1) return fail("a skinned mesh file holds exactly one mesh");
  const tinygltf::Skin& skin = model.skins[0];
  auto out = std::make_shared<SkinnedMesh>();
  out->bindPose = std::move(geometry);
  for (int j : skin.joints) {
    if (j < 0 || j >= static_cast<int>(model.nodes.size())) return fail("skin names a node that does not exist");
    out->jointNames.push_back(model.nodes[static_cast<std::size_t>(j)].name);
  }
  if (out->jointNames.empty() || out->jointNames.size() > 65535) return fail("skin has no joints, or too many");
  View ibm;
  if (!view(model, skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, 4, ibm) ||
      ibm.count != out->jointNames.size())
    return fail("skin needs one float inverse bind matrix per joint");
  for (std::size_t j = 0; j < ibm.count; ++j) {
    glm::mat4 m;
    std::memcpy(&m[0][0], ibm.data + j * ibm.stride, sizeof(float) * 16);  // column-major, as glm stores it
    out->inverseBind.push_back(m);
  }

  for (const tinygltf::Primitive& prim : model.meshes[0].primitives) {
    auto pj = prim.attributes.find("JOINTS_0"), pw = prim.attributes.find("WEIGHTS_0");
    auto pp = prim.attributes.find("POSITION");
    if (pp == prim.attributes.end() || pj == prim.attributes.end() || pw == prim.attributes.end())
      return fail("every primitive of a skinned mesh needs JOINTS_0 and WEIGHTS_0");
    const std::size_t count = model.accessors[static_cast<std::size_t>(pp->second)].count;
    View jv, wv;
    const bool j8 = view(model, pj->second, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 1, jv);
    if (!j8 && !view(model, pj->second, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 2, jv))
      return fail("JOINTS_0 must be unsigned bytes or shorts");
    if (!view(model, pw->second, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 4, wv))
      return fail("WEIGHTS_0 must be floats");
    if (jv.count != count || wv.count != count) return fail("JOINTS_0 and WEIGHTS_0 must cover every vertex");
    for (std::size_t v = 0; v < count; ++v) {
      std::array<std::uint16_t, kMaxWeights> js{};
      std::array<float, kMaxWeights> ws{};
      float sum = 0.f;
      for (int k = 0; k < kMaxWeights; ++k) {
        const unsigned char* e = jv.data + v * jv.stride;
        std::uint16_t jid = 0;
        if (j8) {
          jid = e[k];
        } else {
          std::memcpy(&jid, e + 2 * k, 2);
        }
        float w = 0.f;
        std::memcpy(&w, wv.data + v * wv.stride + 4 * static_cast<std::size_t>(k), 4);
        if (jid >= out->jointNames.size()) return fail("JOINTS_0 names a joint past the skin's list");
        if (!(w > 0.f)) w = 0.f;
        js[static_cast<std::size_t>(k)] = jid;
        ws[static_cast<std::size_t>(k)] = w;
        sum += w;
      }
      if (sum > 0.f) {
        for (float& w : ws) w /= sum;
      } else {
        ws = {1.f, 0.f, 0.f, 0.f};
        js = {0, 0, 0, 0};
      }
      out->joints.push_back(js);
      out->weights.push_back(ws);
    }
  }
  if (out->joints.size() != out->bindPose->positions.size())
    return fail("the skinned mesh must be drawn by one node, once");
  return out;
}

}  // namespace rv
