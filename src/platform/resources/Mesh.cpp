#include "platform/resources/Mesh.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"

namespace rv {
namespace {

// Reads glTF accessors into our vertex and index lists, reporting the first problem against the file.
class GlbReader {
 public:
  GlbReader(const tinygltf::Model& model, std::string file) : model_(model), file_(std::move(file)) {}

  bool failed() const { return failed_; }

  void fail(const std::string& what) {
    if (!failed_) Log::error(file_, ": ", what);
    failed_ = true;
  }

  // `components` floats per element (2 or 3). Float data, or normalised unsigned bytes / shorts (texture
  // coordinates may come that way).
  bool readFloats(int accessorIndex, int components, std::vector<float>& out) {
    const tinygltf::Accessor* a = accessor(accessorIndex, components == 2 ? TINYGLTF_TYPE_VEC2 : TINYGLTF_TYPE_VEC3);
    if (!a) return false;
    const bool isFloat = a->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    const bool isNormU8 = a->normalized && a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    const bool isNormU16 = a->normalized && a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    if (!isFloat && !isNormU8 && !isNormU16) {
      fail("accessor " + std::to_string(accessorIndex) + " holds a component type that is not read (" +
           std::to_string(a->componentType) + ")");
      return false;
    }
    const unsigned char* base = nullptr;
    std::size_t stride = 0;
    if (!locate(*a, accessorIndex, base, stride)) return false;
    out.resize(a->count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a->count; ++i) {
      const unsigned char* e = base + i * stride;
      for (int c = 0; c < components; ++c) {
        float v;
        if (isFloat) {
          std::memcpy(&v, e + c * 4, 4);
        } else if (isNormU8) {
          v = static_cast<float>(e[c]) / 255.f;
        } else {
          std::uint16_t u;
          std::memcpy(&u, e + c * 2, 2);
          v = static_cast<float>(u) / 65535.f;
        }
        out[i * components + c] = v;
      }
    }
    return true;
  }

  bool readIndices(int accessorIndex, std::vector<std::uint32_t>& out) {
    const tinygltf::Accessor* a = accessor(accessorIndex, TINYGLTF_TYPE_SCALAR);
    if (!a) return false;
    const int size = a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                     : a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                     : a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                  : 0;
    if (size == 0) {
      fail("index accessor " + std::to_string(accessorIndex) + " is not of unsigned integers");
      return false;
    }
    const unsigned char* base = nullptr;
    std::size_t stride = 0;
    if (!locate(*a, accessorIndex, base, stride)) return false;
    out.resize(a->count);
    for (std::size_t i = 0; i < a->count; ++i) {
      const unsigned char* e = base + i * stride;
      if (size == 1) {
        out[i] = e[0];
      } else if (size == 2) {
        std::uint16_t u;
        std::memcpy(&u, e, 2);
        out[i] = u;
      } else {
        std::memcpy(&out[i], e, 4);
      }
    }
    return true;
  }

 private:
  const tinygltf::Accessor* accessor(int index, int type) {
    if (index < 0 || index >= static_cast<int>(model_.accessors.size())) {
      fail("accessor " + std::to_string(index) + " does not exist");
      return nullptr;
    }
    const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
    if (a.type != type) {
      fail("accessor " + std::to_string(index) + " has the wrong element type");
      return nullptr;
    }
    if (a.sparse.isSparse) {
      fail("accessor " + std::to_string(index) + " is sparse, which is not read");
      return nullptr;
    }
    return &a;
  }

  // The first element's bytes and the distance between elements, after checking that every element lies in its
  // buffer.
  bool locate(const tinygltf::Accessor& a, int index, const unsigned char*& base, std::size_t& stride) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model_.bufferViews.size())) {
      fail("accessor " + std::to_string(index) + " has no buffer view");
      return false;
    }
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model_.buffers.size())) {
      fail("buffer view " + std::to_string(a.bufferView) + " has no buffer");
      return false;
    }
    const std::vector<unsigned char>& data = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int s = a.ByteStride(view);
    const std::size_t elementSize = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(a.componentType)) *
                                    static_cast<std::size_t>(tinygltf::GetNumComponentsInType(a.type));
    if (s <= 0) {
      fail("accessor " + std::to_string(index) + " has a bad stride");
      return false;
    }
    stride = static_cast<std::size_t>(s);
    const std::size_t start = view.byteOffset + a.byteOffset;
    const std::size_t end = a.count == 0 ? start : start + (a.count - 1) * stride + elementSize;
    if (end > view.byteOffset + view.byteLength || end > data.size()) {
      fail("accessor " + std::to_string(index) + " reaches past the end of its buffer");
      return false;
    }
    base = data.data() + start;
    return true;
  }

  const tinygltf::Model& model_;
  std::string file_;
  bool failed_ = false;
};

glm::dmat4 localMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    glm::dmat4 m(1.0);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = n.matrix[static_cast<std::size_t>(c * 4 + r)];
    return m;
  }
  glm::dmat4 m(1.0);
  if (n.translation.size() == 3) m = glm::translate(m, glm::dvec3(n.translation[0], n.translation[1], n.translation[2]));
  if (n.rotation.size() == 4)
    m = m * glm::mat4_cast(glm::dquat(n.rotation[3], n.rotation[0], n.rotation[1], n.rotation[2]));
  if (n.scale.size() == 3) m = glm::scale(m, glm::dvec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

struct MeshUse {
  int mesh;
  glm::dmat4 transform;
};

void collectUses(const tinygltf::Model& model, int node, const glm::dmat4& parent, int depth,
                 std::vector<MeshUse>& out) {
  // glTF node graphs are trees; the depth cap only stops a malformed file that loops.
  if (node < 0 || node >= static_cast<int>(model.nodes.size()) || depth > 64) return;
  const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(node)];
  const glm::dmat4 world = parent * localMatrix(n);
  if (n.mesh >= 0 && n.mesh < static_cast<int>(model.meshes.size())) out.push_back({n.mesh, world});
  for (int c : n.children) collectUses(model, c, world, depth + 1, out);
}

bool appendMesh(GlbReader& reader, const tinygltf::Model& model, const MeshUse& use, const std::string& file,
                Mesh& mesh) {
  const glm::dmat3 normalMatrix = glm::transpose(glm::inverse(glm::dmat3(use.transform)));
  const bool mirrored = glm::determinant(glm::dmat3(use.transform)) < 0.0;
  const tinygltf::Mesh& src = model.meshes[static_cast<std::size_t>(use.mesh)];
  for (std::size_t p = 0; p < src.primitives.size(); ++p) {
    const tinygltf::Primitive& prim = src.primitives[p];
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
      Log::warning(file, ": mesh \"", src.name, "\" primitive ", p, " is not a triangle list and is left out");
      continue;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
      reader.fail("mesh \"" + src.name + "\" primitive " + std::to_string(p) + " has no POSITION");
      return false;
    }
    std::vector<float> positions, normals, uvs;
    if (!reader.readFloats(pos->second, 3, positions)) return false;
    const std::size_t count = positions.size() / 3;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
      if (!reader.readFloats(it->second, 3, normals)) return false;
    }
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
      if (!reader.readFloats(it->second, 2, uvs)) return false;
    }
    if ((!normals.empty() && normals.size() != count * 3) || (!uvs.empty() && uvs.size() != count * 2)) {
      reader.fail("mesh \"" + src.name + "\" primitive " + std::to_string(p) +
                  " has attributes of different lengths");
      return false;
    }
    std::vector<std::uint32_t> indices;
    if (prim.indices >= 0) {
      if (!reader.readIndices(prim.indices, indices)) return false;
    } else {
      indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    if (indices.size() % 3 != 0) {
      reader.fail("mesh \"" + src.name + "\" primitive " + std::to_string(p) + " has " +
                  std::to_string(indices.size()) + " indices, not a multiple of 3");
      return false;
    }
    for (std::uint32_t i : indices)
      if (i >= count) {
        reader.fail("mesh \"" + src.name + "\" primitive " + std::to_string(p) + " indexes past its vertices");
        return false;
      }

    // Every submesh shares the vertex stream; a primitive without normals or uvs is padded so the streams stay
    // parallel (normals are recomputed below when any primitive lacked them).
    const std::size_t first = mesh.positions.size();
    if (first + count > UINT32_MAX) {
      reader.fail("too many vertices for 32-bit indices");
      return false;
    }
    // Room for the primitive's vertices and indices at once, still growing geometrically over many primitives: a
    // track's meshes hold hundreds of thousands of vertices, and growing by push_back copied them over and over.
    auto makeRoom = [](auto& stream, std::size_t more) {
      if (stream.capacity() < stream.size() + more) stream.reserve(std::max(stream.size() + more, 2 * stream.size()));
    };
    makeRoom(mesh.positions, count);
    makeRoom(mesh.normals, count);
    makeRoom(mesh.uvs, count);
    makeRoom(mesh.indices, indices.size());
    for (std::size_t i = 0; i < count; ++i) {
      const glm::dvec4 v = use.transform * glm::dvec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1);
      mesh.positions.push_back({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
      if (!normals.empty()) {
        const glm::dvec3 n = normalMatrix * glm::dvec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
        const Vector3 f{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
        mesh.normals.push_back(f.normalized());
      } else {
        mesh.normals.push_back({});
      }
      mesh.uvs.push_back(uvs.empty() ? Vector2{} : Vector2{uvs[i * 2], uvs[i * 2 + 1]});
    }
    SubMesh sub;
    sub.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    sub.indexCount = static_cast<std::uint32_t>(indices.size());
    sub.materialIndex = prim.material;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      const auto base = static_cast<std::uint32_t>(first);
      mesh.indices.push_back(base + indices[t]);
      // A mirroring transform turns the triangle over; swap two corners to keep its winding.
      mesh.indices.push_back(base + indices[mirrored ? t + 2 : t + 1]);
      mesh.indices.push_back(base + indices[mirrored ? t + 1 : t + 2]);
    }
    mesh.submeshes.push_back(sub);
  }
  return true;
}

// The loader's image callback: a mesh needs no pixels, and embedded images are loaded as textures on their own.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

}  // namespace

void Mesh::clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  tangents.clear();
  indices.clear();
  submeshes.clear();
  bounds = Bounds{};
  markChanged();
}

void Mesh::recalculateBounds() {
  bounds = Bounds{};
  for (const Vector3& p : positions) bounds.encapsulate(p);
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Left-handed axes: a triangle wound clockwise as seen from the viewer gets a normal towards the viewer.
    const Vector3 n = Vector3::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

std::shared_ptr<Mesh> Mesh::loadGlb(const std::string& bytes, const std::filesystem::path& file) {
  const std::string name = file.string();
  if (bytes.size() > UINT_MAX) {
    Log::error(name, ": file too large");
    return nullptr;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&skipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), file.parent_path().string())) {
    Log::error(name, ": not a readable glTF binary: ", err.empty() ? std::string("unknown error") : err);
    return nullptr;
  }
  if (!warn.empty()) Log::warning(name, ": ", warn);

  std::vector<MeshUse> uses;
  std::vector<bool> used(model.meshes.size(), false);
  if (!model.scenes.empty()) {
    const int sceneIndex = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                               ? model.defaultScene
                               : 0;
    for (int n : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
      collectUses(model, n, glm::dmat4(1.0), 0, uses);
  }
  for (const MeshUse& u : uses) used[static_cast<std::size_t>(u.mesh)] = true;
  for (std::size_t m = 0; m < model.meshes.size(); ++m)
    if (!used[m]) uses.push_back({static_cast<int>(m), glm::dmat4(1.0)});

  auto mesh = std::make_shared<Mesh>();
  GlbReader reader(model, name);
  bool anyWithoutNormals = false;
  for (const MeshUse& u : uses) {
    for (const tinygltf::Primitive& p : model.meshes[static_cast<std::size_t>(u.mesh)].primitives)
      if (!p.attributes.count("NORMAL")) anyWithoutNormals = true;
    if (!appendMesh(reader, model, u, name, *mesh)) return nullptr;
  }
  if (mesh->submeshes.empty()) {
    Log::error(name, ": holds no triangles");
    return nullptr;
  }
  if (anyWithoutNormals) {
    // Fill in only the vertices of primitives that came without normals.
    std::vector<Vector3> given = mesh->normals;
    mesh->recalculateNormals();
    for (std::size_t i = 0; i < given.size(); ++i)
      if (given[i].sqrMagnitude() > 0.f) mesh->normals[i] = given[i];
  }
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace rv
