/*
 * Draws changing quads from one vertex array: the vertex buffer is replaced at each Upload, while
 * the index buffer is rebuilt only when it is too short. Draw picks a range of the quads last
 * uploaded, so Upload has to come first and the range must lie within it.
 */
#include "engine/render/gl/GlQuadStream.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine::gl {

GlQuadStream::GlQuadStream(std::size_t vertexSize, const QuadAttribute* attributes, int attributeCount)
    : _vertexSize(vertexSize) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // The vertex array records this binding, so EnsureIndices only has to bind the array to reach
  // the index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  for (int i = 0; i < attributeCount; ++i) {
    // An attribute's place in the array is its shader location.
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    glVertexAttribPointer(static_cast<GLuint>(i), attributes[i].components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(vertexSize), reinterpret_cast<void*>(attributes[i].offset));
  }
  EnsureIndices(256);
}

GlQuadStream::~GlQuadStream() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
}

void GlQuadStream::EnsureIndices(std::size_t quadCount) {
  if (quadCount <= _indexedQuads) return;
  // At least doubling keeps rebuilds rare: from 256 quads, a need for 300 gives 512 and a need for
  // 2000 gives 2000.
  _indexedQuads = std::max(quadCount, _indexedQuads * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(_indexedQuads * 6);
  // Both triangles share corners 0 and 2, so quad 3 becomes 12, 13, 14 and 12, 14, 15.
  for (std::uint32_t q = 0; q < _indexedQuads; ++q)
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
  glBindVertexArray(_vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

void GlQuadStream::Upload(const void* vertices, std::size_t quadCount) {
  EnsureIndices(quadCount);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // A fresh store each frame: the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount * 4 * _vertexSize), vertices, GL_STREAM_DRAW);
}

void GlQuadStream::Draw(std::uint32_t firstQuad, std::uint32_t quadCount) const {
  glBindVertexArray(_vao);
  // The last argument is a byte offset into the index buffer: quad 10 starts at 10 * 6 * 4 = 240.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::size_t>(firstQuad) * 6 * sizeof(std::uint32_t)));
}

}  // namespace engine::gl
