#pragma once
// GlShadowMap: the directional light's depth texture and the framebuffer that renders it,
// sampled with hardware depth comparison.
namespace engine::gl {

class GlShadowMap {
 public:
  explicit GlShadowMap(int size);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool Complete() const { return _complete; }
  int Size() const { return _size; }
  unsigned Texture() const { return _texture; }
  // Binds the framebuffer and viewport and clears the depth (to "nothing casts here").
  void BeginPass() const;

 private:
  int _size;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
  bool _complete = false;
};

}  // namespace engine::gl
