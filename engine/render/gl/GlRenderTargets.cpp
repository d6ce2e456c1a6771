/*
 * Keeps a framebuffer and depth renderbuffer per texture id, created at the first Bind and reused
 * after it. Bind resizes the depth when needed, attaches the caller's colour texture and checks
 * the result. The destructor deletes only those two objects, as the colour texture belongs to the
 * caller's side.
 */
#include "engine/render/gl/GlRenderTargets.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

GlRenderTargets::~GlRenderTargets() {
  for (auto& [id, t] : _targets) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteRenderbuffers(1, &t.depth);
  }
}

unsigned GlRenderTargets::Framebuffer(TextureId id) const {
  const auto found = _targets.find(id);
  // 0 is GL's name for the default framebuffer, so callers must tell it apart from a real target.
  return found == _targets.end() ? 0 : found->second.framebuffer;
}

bool GlRenderTargets::Bind(TextureId id, unsigned color, glm::ivec2 size) {
  Target& t = _targets[id];
  if (t.framebuffer == 0) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  // A new target has size zero, so its first Bind with a real size allocates the depth storage.
  if (t.size != size) {
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.size = size;
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  if (!t.reported) Log::Warning("Renderer: the framebuffer of render texture {} is incomplete; it is not drawn", id);
  t.reported = true;
  // Leaves the default framebuffer bound instead of the refused one.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return false;
}

}  // namespace engine::gl
