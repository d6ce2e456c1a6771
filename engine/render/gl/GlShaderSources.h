#pragma once
// GLSL 3.30 sources of the backend's programs. The shader kind numbers match ShaderKind.
namespace engine::gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kBillboardVertexShader;
extern const char* const kBillboardFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine::gl
