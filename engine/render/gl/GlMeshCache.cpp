/*
 * Keeps a vertex array, vertex buffer and index buffer for each mesh id. Get fills or refreshes an
 * entry through Upload and stamps it with the frame; FreeIdle releases entries whose stamp is too
 * old. One shared instance buffer is wired into each vertex array, and PointInstances moves those
 * attributes to a chosen first instance. The GL context must be current for all GL work here, the
 * destructor's included.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/SceneDrawList.h"

namespace engine::gl {
namespace {

// The interleaved layout of the vertex buffer; Upload's attribute pointers must match its fields
// in count and type.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec2 uv;
};

void Release(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
  // Zeroed handles make the entry look new again, since vao == 0 is the sign that nothing has been
  // created.
  m = {};
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, m] : _meshes) Release(m);
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
  // An unseen id gets an empty entry here. References into an unordered_map survive rehashing, so
  // the returned one lasts until the entry is erased.
  GlMesh& m = _meshes[mesh.Id()];
  if (m.vao == 0 || m.version != mesh.Version()) Upload(mesh, m);
  m.lastUsed = frame;
  return m;
}

void GlMeshCache::FreeIdle(std::uint64_t frame) {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    // A mesh last used in frame 100 stays through frame 700 and goes in 701. The subtraction is
    // unsigned, so a frame earlier than lastUsed would wrap to a huge number and free the mesh.
    if (frame - it->second.lastUsed > kIdleFrames) {
      Release(it->second);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& m) {
  if (m.vao == 0) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The vertex array remembers this binding, so binding the array is enough for the index upload
    // below to reach the right buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    for (GLuint loc = 4; loc <= 10; ++loc) {
      glEnableVertexAttribArray(loc);
      // Divisor 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(loc, 1);
    }
    PointInstances(_instanceBuffer, 0);
  }
  const std::size_t n = mesh.positions.size();
  std::vector<Vertex> vertices(n);
  for (std::size_t i = 0; i < n; ++i) {
    vertices[i].position = mesh.positions[i];
    // Optional arrays may be shorter than positions; the gaps get an upward normal, white and a
    // zero uv.
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
  }
  glBindVertexArray(m.vao);
  // On first use PointInstances has left the instance buffer bound, and without this bind the
  // vertices would replace its contents.
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(mesh.indices.size());
  m.version = mesh.Version();
}

void GlMeshCache::PointInstances(unsigned instanceBuffer, std::uint32_t firstInstance) {
  // glVertexAttribPointer captures whichever buffer is bound here, so this must come before the
  // pointers.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // The start goes into the pointers themselves, so the draw needs no base instance. An instance
  // is 64 + 3 * 16 = 112 bytes, which puts instance 10 at byte 1120.
  const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
  auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  // A matrix attribute takes one location per column, so model fills 4 to 7, with column 2 at byte
  // 32.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, extraColor)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, params)));
}

}  // namespace engine::gl
