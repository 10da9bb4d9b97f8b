#include "trackcook/GlbWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

namespace rivora::trackcook {

namespace {

template <typename T>
void appendRaw(std::vector<unsigned char>& buf, const T* data, std::size_t count) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  buf.insert(buf.end(), p, p + count * sizeof(T));
  while (buf.size() % 4 != 0) buf.push_back(0);
}

int addView(tinygltf::Model& m, std::size_t offset, std::size_t length, int target) {
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = offset;
  v.byteLength = length;
  v.target = target;
  m.bufferViews.push_back(v);
  return static_cast<int>(m.bufferViews.size() - 1);
}

}  // namespace

std::vector<std::uint8_t> GlbWriter::write(const std::string& modelName, const std::vector<const MeshPart*>& parts,
                                           const std::vector<GlbMaterial>& materials) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "rivora trackcook";
  m.buffers.emplace_back();
  std::vector<unsigned char>& buf = m.buffers[0].data;

  for (const GlbMaterial& ms : materials) {
    tinygltf::Material mat;
    mat.name = ms.name;
    mat.pbrMetallicRoughness.baseColorFactor = {ms.colour[0], ms.colour[1], ms.colour[2], ms.colour[3]};
    mat.pbrMetallicRoughness.metallicFactor = 0.0;
    mat.pbrMetallicRoughness.roughnessFactor = 0.9;
    mat.doubleSided = ms.doubleSided;
    if (ms.colour[3] < 1.0) mat.alphaMode = "BLEND";
    m.materials.push_back(mat);
  }
  auto materialIndex = [&](const std::string& name) {
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (materials[i].name == name) return static_cast<int>(i);
    return -1;
  };

  tinygltf::Node root;
  root.name = modelName;
  for (const MeshPart* part : parts) {
    if (!part || part->empty()) continue;
    const std::size_t n = part->positions().size();
    std::vector<float> pos(n * 3), nrm(n * 3), uv(n * 2);
    std::array<double, 3> lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::max()};
    std::array<double, 3> hi{-lo[0], -lo[1], -lo[2]};
    for (std::size_t i = 0; i < n; ++i) {
      const Vec3& p = part->positions()[i];
      for (int k = 0; k < 3; ++k) {
        const float f = static_cast<float>(p[k]);
        pos[i * 3 + static_cast<std::size_t>(k)] = f;
        lo[static_cast<std::size_t>(k)] = std::min(lo[static_cast<std::size_t>(k)], static_cast<double>(f));
        hi[static_cast<std::size_t>(k)] = std::max(hi[static_cast<std::size_t>(k)], static_cast<double>(f));
        nrm[i * 3 + static_cast<std::size_t>(k)] = static_cast<float>(part->normals()[i][k]);
      }
      uv[i * 2] = static_cast<float>(part->uvs()[i].x);
      uv[i * 2 + 1] = static_cast<float>(part->uvs()[i].y);
    }
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = materialIndex(part->material());
    auto addAccessor = [&](int view, int componentType, int type, std::size_t count) {
      tinygltf::Accessor a;
      a.bufferView = view;
      a.componentType = componentType;
      a.type = type;
      a.count = count;
      m.accessors.push_back(a);
      return static_cast<int>(m.accessors.size() - 1);
    };
    std::size_t off = buf.size();
    appendRaw(buf, pos.data(), pos.size());
    const int posAcc = addAccessor(addView(m, off, pos.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    m.accessors[static_cast<std::size_t>(posAcc)].minValues = {lo[0], lo[1], lo[2]};
    m.accessors[static_cast<std::size_t>(posAcc)].maxValues = {hi[0], hi[1], hi[2]};
    off = buf.size();
    appendRaw(buf, nrm.data(), nrm.size());
    const int nrmAcc = addAccessor(addView(m, off, nrm.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    off = buf.size();
    appendRaw(buf, uv.data(), uv.size());
    const int uvAcc = addAccessor(addView(m, off, uv.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
    off = buf.size();
    appendRaw(buf, part->indices().data(), part->indices().size());
    const int idxAcc = addAccessor(addView(m, off, part->indices().size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, part->indices().size());
    prim.attributes["POSITION"] = posAcc;
    prim.attributes["NORMAL"] = nrmAcc;
    prim.attributes["TEXCOORD_0"] = uvAcc;
    prim.indices = idxAcc;

    tinygltf::Mesh mesh;
    mesh.name = part->name();
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = part->name();
    node.mesh = static_cast<int>(m.meshes.size() - 1);
    m.nodes.push_back(node);
    root.children.push_back(static_cast<int>(m.nodes.size() - 1));
  }
  m.nodes.push_back(root);
  tinygltf::Scene scene;
  scene.name = modelName;
  scene.nodes.push_back(static_cast<int>(m.nodes.size() - 1));
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  m.buffers[0].name = modelName;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&m, out, false, true);
  const std::string s = out.str();
  return {s.begin(), s.end()};
}

}  // namespace rivora::trackcook
