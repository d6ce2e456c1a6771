/*
 * Turns a draw list into GL calls. DrawScene is the shared core: Render points it at the window
 * and then adds the UI, while RenderToTexture points it at a texture's framebuffer. Create builds
 * the programs, buffers and caches first, and the passes reach them through Impl. The passes hand
 * GL state to one another (depth writes, culling, blending, bound textures), so their order
 * matters.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlQuadStream.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {
namespace {

// The sampler uniforms get these numbers and the binds use GL_TEXTURE0 plus the same constant.
// They must differ, because GL rejects a draw where a sampler2D and a sampler2DShadow read the
// same unit.
constexpr GLint kTextureUnit = 0;
constexpr GLint kShadowUnit = 1;

// Component count and byte offset, in the order of locations 0, 1 and 2 in the billboard vertex
// shader.
const gl::QuadAttribute kBillboardAttributes[] = {{3, offsetof(BillboardVertex, position)},
                                                  {2, offsetof(BillboardVertex, uv)},
                                                  {4, offsetof(BillboardVertex, color)}};
const gl::QuadAttribute kUiAttributes[] = {
    {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}};

void SetBlend(BlendMode mode) {
  glEnable(GL_BLEND);
  // Alpha mode blends the alpha channel with GL_ONE so that it adds up as coverage: a 0.5 quad
  // over alpha 0 leaves 0.5, where GL_SRC_ALPHA would leave 0.25. This matters for render targets,
  // whose alpha is kept.
  if (mode == BlendMode::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct GlRenderer::Impl {
  std::unique_ptr<gl::GlProgram> mesh, shadow, billboard, ui;
  GLuint instanceBuffer = 0;
  std::unique_ptr<gl::GlMeshCache> meshes;
  std::unique_ptr<gl::GlTextureCache> textures;
  std::unique_ptr<gl::GlRenderTargets> targets;
  std::unique_ptr<gl::GlShadowMap> shadowMap;
  std::unique_ptr<gl::GlQuadStream> billboards;
  std::unique_ptr<gl::GlQuadStream> uiQuads;
  // Goes up for each Render and each RenderToTexture that draws, so it counts passes, not
  // displayed frames.
  std::uint64_t frame = 0;
  bool reportedError = false;

  // Members are destroyed after this body, which would put the mesh cache after the instance
  // buffer it was given; the resets turn that round. The GL context must still be current here.
  ~Impl() {
    targets.reset();
    meshes.reset();
    glDeleteBuffers(1, &instanceBuffer);
  }

  // Replaces the whole buffer, so it must run before the shadow and mesh passes, which both find
  // their instances by firstInstance.
  void UploadInstances(const SceneDrawList& list) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(MeshInstance)),
                 list.instances.data(), GL_STREAM_DRAW);
  }

  // GL 3.3 has no base-instance draw call, so the batch's start goes to PointInstances instead.
  // That has to follow the VAO bind, because attribute pointers are stored in the bound VAO.
  void DrawBatch(const MeshBatch& batch) {
    const gl::GlMesh& m = meshes->Get(*batch.mesh, frame);
    glBindVertexArray(m.vao);
    gl::GlMeshCache::PointInstances(instanceBuffer, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
  }

  // Only opaque batches cast shadows. It leaves its own framebuffer and viewport bound and culling
  // off, so DrawScene sets its target afterwards and DrawMeshes sets culling per material.
  void ShadowPass(const SceneDrawList& list) {
    shadowMap->BeginPass();
    // The light's view is not mirrored like the camera's, so windings flip: draw both faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by twice the polygon's depth slope plus four depth
    // steps, so that a surface does not shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    shadow->Use();
    glUniformMatrix4fv(shadow->Uniform("uShadowViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(list.light.shadowViewProjection));
    for (const MeshBatch& batch : list.opaque)
      if (batch.castShadows) {
        glUniform1i(shadow->Uniform("uShader"), static_cast<int>(batch.material->shader));
        DrawBatch(batch);
      }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Use comes first because glUniform writes to the program in use. The billboard program passes
  // through here too, though its shader declares only the camera, texture and fog names.
  void SetSceneUniforms(gl::GlProgram& p, const SceneDrawList& list, bool shadowsOn) {
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniformMatrix4fv(p.Uniform("uShadowViewProjection"), 1, GL_FALSE, glm::value_ptr(list.light.shadowViewProjection));
    glUniform1i(p.Uniform("uTexture"), kTextureUnit);
    glUniform1i(p.Uniform("uShadowMap"), kShadowUnit);
    glUniform1i(p.Uniform("uLightOn"), list.light.enabled ? 1 : 0);
    glUniform1i(p.Uniform("uShadows"), shadowsOn ? 1 : 0);
    // The filter step in the map's 0..1 coordinates: a 2048 map would give 1/2048, about 0.00049.
    const float texel = 1.0f / static_cast<float>(shadowMap->Size());
    glUniform2f(p.Uniform("uShadowTexel"), texel, texel);
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(list.light.direction));
    glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(list.light.color));
    glUniform1f(p.Uniform("uShadowStrength"), list.light.shadowStrength);
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(list.environment.ambient));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(list.view.position));
    glUniform1i(p.Uniform("uFog"), list.environment.fog ? 1 : 0);
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(list.environment.fogColor));
    glUniform2f(p.Uniform("uFogRange"), list.environment.fogStart, list.environment.fogEnd);
  }

  // Needs the mesh program in use. State is set only when the material pointer changes, so batches
  // with materials A, A, B set it twice and A, B, A three times.
  void DrawMeshes(const std::vector<MeshBatch>& batches) {
    const Material* current = nullptr;
    for (const MeshBatch& batch : batches) {
      if (batch.material != current) {
        current = batch.material;
        glUniform1i(mesh->Uniform("uShader"), static_cast<int>(current->shader));
        // Get may upload, and an upload binds on the active unit. DrawScene leaves the shadow unit
        // active, so without this switch the shadow map could be replaced.
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, textures->Get(current->texture));
        if (current->doubleSided)
          glDisable(GL_CULL_FACE);
        else
          glEnable(GL_CULL_FACE);
      }
      DrawBatch(batch);
    }
  }

  // The caller has already chosen the program, uploaded the vertices and set depth and culling.
  void DrawQuads(gl::GlQuadStream& stream, const QuadBatch& batch) {
    SetBlend(batch.blend);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, textures->Get(batch.texture));
    stream.Draw(batch.firstQuad, batch.quadCount);
  }

  // Shadows, then the meshes and billboards of `list` into `framebuffer` (0: the window).
  void DrawScene(const SceneDrawList& list, unsigned framebuffer, glm::ivec2 size, bool keepAlpha) {
    const bool shadowsOn = list.view.valid && list.light.enabled && list.light.shadows && shadowMap->Complete();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, and the transparent pass turns it off, so it must be on again
    // before either depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (list.view.valid) {
      UploadInstances(list);
      if (shadowsOn) ShadowPass(list);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // Without a valid view the target is still cleared, to opaque black, so no old picture stays
    // in it.
    const glm::vec4 clear = list.view.valid ? list.view.clearColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, keepAlpha ? clear.a : 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    if (!list.view.valid) return;
    SetSceneUniforms(*mesh, list, shadowsOn);
    DrawMeshes(list.opaque);
    // Transparent surfaces are tested against the opaque depth but do not write their own, so they
    // cannot hide something drawn after them.
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    DrawMeshes(list.transparent);
    glDisable(GL_CULL_FACE);
    if (list.billboards.empty()) return;
    SetSceneUniforms(*billboard, list, false);
    // Four vertices make a quad: 12 vertices upload as 3 quads.
    billboards->Upload(list.billboardVertices.data(), list.billboardVertices.size() / 4);
    for (const QuadBatch& batch : list.billboards) {
      glUniform1i(billboard->Uniform("uAdditive"), batch.blend == BlendMode::Additive ? 1 : 0);
      DrawQuads(*billboards, batch);
    }
  }

  void CheckErrors() {
    // glGetError clears the flag it returns. Only the first error is logged, so one that repeats
    // every frame does not flood the log; GL_INVALID_ENUM prints as 0x0500.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || reportedError) return;
    reportedError = true;
    Log::Error("Renderer: OpenGL reported error {:#06x} while drawing a frame", error);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  // epoxy packs the version as major * 10 + minor, so 3.3 is 33.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Each program is built only if the one before it succeeded. The first failure's error text
  // therefore survives, and the single check of ui covers all four.
  impl->mesh = gl::GlProgram::Build("mesh", gl::kMeshVertexShader, gl::kMeshFragmentShader.c_str(), error);
  if (impl->mesh)
    impl->shadow = gl::GlProgram::Build("shadow", gl::kShadowVertexShader, gl::kShadowFragmentShader.c_str(), error);
  if (impl->shadow)
    impl->billboard = gl::GlProgram::Build("billboard", gl::kBillboardVertexShader, gl::kBillboardFragmentShader, error);
  if (impl->billboard) impl->ui = gl::GlProgram::Build("ui", gl::kUiVertexShader, gl::kUiFragmentShader, error);
  if (!impl->ui) return nullptr;
  glGenBuffers(1, &impl->instanceBuffer);
  impl->meshes = std::make_unique<gl::GlMeshCache>(impl->instanceBuffer);
  impl->textures = std::make_unique<gl::GlTextureCache>();
  impl->targets = std::make_unique<gl::GlRenderTargets>();
  impl->shadowMap = std::make_unique<gl::GlShadowMap>(RenderCollector::kShadowMapSize);
  // Not fatal: DrawScene asks Complete() for each scene and draws fully lit without the map.
  if (!impl->shadowMap->Complete()) Log::Warning("Renderer: the shadow map framebuffer is incomplete; no shadows");
  impl->billboards = std::make_unique<gl::GlQuadStream>(sizeof(BillboardVertex), kBillboardAttributes, 3);
  impl->uiQuads = std::make_unique<gl::GlQuadStream>(sizeof(UiVertex), kUiAttributes, 3);
  glFrontFace(GL_CW);  // our meshes are clockwise from the front (see Mesh.h)
  glCullFace(GL_BACK);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::Render(const SceneDrawList& list, glm::ivec2 framebuffer, glm::vec2 window) {
  Impl& r = *_impl;
  ++r.frame;
  r.DrawScene(list, 0, framebuffer, false);

  // The UI ignores depth, so later batches cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (!list.ui.empty()) {
    r.ui->Use();
    // The UI vertex shader divides by this size, so a window of zero size must not reach it.
    glUniform2f(r.ui->Uniform("uWindow"), std::max(window.x, 1.0f), std::max(window.y, 1.0f));
    glUniform1i(r.ui->Uniform("uTexture"), kTextureUnit);
    r.uiQuads->Upload(list.uiVertices.data(), list.uiVertices.size() / 4);
    for (const QuadBatch& batch : list.ui) r.DrawQuads(*r.uiQuads, batch);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Idle meshes are freed only here; RenderToTexture advances the frame count but leaves the
  // freeing to the next Render.
  r.meshes->FreeIdle(r.frame);
  r.CheckErrors();
}

void GlRenderer::RenderToTexture(const SceneDrawList& list, TextureId target) {
  Impl& r = *_impl;
  const Bitmap* image = Textures::Get(target);
  if (!image || image->Empty()) return;
  const glm::ivec2 size{image->width, image->height};
  // Fetched before Bind, which needs the texture's GL name as its colour attachment.
  const unsigned color = r.textures->Get(target);
  if (!r.targets->Bind(target, color, size)) return;
  ++r.frame;
  r.DrawScene(list, r.targets->Framebuffer(target), size, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Drawn at about its own size: no mipmaps to keep up to date.
  glBindTexture(GL_TEXTURE_2D, color);
  // Repeated on each call because an upload of this texture sets the mipmap filter again.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  r.CheckErrors();
}

Bitmap GlRenderer::ReadPixels(glm::ivec2 framebuffer) const {
  Bitmap image;
  // A size of zero or less gives an empty Bitmap.
  if (framebuffer.x <= 0 || framebuffer.y <= 0) return image;
  image.width = framebuffer.x;
  image.height = framebuffer.y;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // GL returns the bottom row first. With height 3, y = 0 takes row 2, y = 1 row 1 and y = 2 row
  // 0.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row,
                &image.rgba[static_cast<std::size_t>(y) * row]);
  return image;
}

std::size_t GlRenderer::MeshesOnGpu() const { return _impl->meshes->Size(); }
// The built-in white texture is not counted.
std::size_t GlRenderer::TexturesOnGpu() const { return _impl->textures->Size(); }

}  // namespace engine
