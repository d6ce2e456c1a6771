#pragma once
// GLSL 3.30 sources of the backend's programs. The shader kind numbers match ShaderKind.
#include <string>

namespace engine::gl {

extern const char* const kMeshVertexShader;
extern const std::string kMeshFragmentShader;
extern const char* const kShadowVertexShader;
extern const std::string kShadowFragmentShader;
extern const char* const kBillboardVertexShader;
extern const char* const kBillboardFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine::gl
