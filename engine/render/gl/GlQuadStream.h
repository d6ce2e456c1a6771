#pragma once
// GlQuadStream: quads whose vertices change every frame (billboards, the UI), four vertices
// each, drawn through a fixed index pattern that grows with the largest frame seen.
#include <cstddef>
#include <cstdint>

namespace engine::gl {

struct QuadAttribute {
  int components;  // floats
  std::size_t offset;
};

class GlQuadStream {
 public:
  GlQuadStream(std::size_t vertexSize, const QuadAttribute* attributes, int attributeCount);
  ~GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;

  // Replaces the vertices (quadCount * 4 of vertexSize bytes) and binds the stream.
  void Upload(const void* vertices, std::size_t quadCount);
  void Draw(std::uint32_t firstQuad, std::uint32_t quadCount) const;

 private:
  void EnsureIndices(std::size_t quadCount);

  std::size_t _vertexSize;
  unsigned _vao = 0;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  std::size_t _indexedQuads = 0;
};

}  // namespace engine::gl
