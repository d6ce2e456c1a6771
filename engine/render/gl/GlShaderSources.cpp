/*
 * Holds the GLSL text of the mesh, shadow, billboard and UI programs that GlRenderer builds.
 * Attribute locations and uniform names are the contract with the C++ side, so a change to either
 * must be made in both places. The mesh and shadow fragment shaders splice in the same dissolve
 * functions, placed after the #version line because GLSL wants that line first. Those two are
 * std::string objects built during static initialisation, so static initialisers in other source
 * files must not read them.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

// Dissolve holes: the same noise in the colour pass and the shadow pass, so a dissolving
// body's shadow dissolves with it.
const char* const kDissolveFunctions = R"(
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

float DissolveNoise(vec3 local) { return Noise(local * 7.0) * 0.7 + Noise(local * 19.0) * 0.3; }
bool Dissolved(float n, float amount) { return amount <= 0.001 || (amount < 0.999 && n > amount); }
)";


// Instance attributes 4..10 are MeshInstance: model matrix columns, tint, extra colour, params.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iExtra;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vExtra;
out vec4 vParams;
out vec4 vShadow;
out vec3 vLocal;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Exact for uniform scale and for boxes scaled along their axes; close enough otherwise.
  vNormal = mat3(model) * aNormal;
  vColor = aColor * iColor;
  vUv = aUv;
  vExtra = iExtra;
  vParams = iParams;
  vLocal = aPosition;
  vShadow = uShadowViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const std::string kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vExtra;
in vec4 vParams;
in vec4 vShadow;
in vec3 vLocal;
uniform int uShader;  // 0 lit, 1 unlit, 4 fade to colour, 5 dissolve
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uLightOn;
uniform bool uShadows;
uniform vec2 uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

)" + std::string(kDissolveFunctions) + R"(float Visibility(vec3 n) {
  if (!uShadows || vParams.y < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, -uLightDirection), 0.0, 1.0);
  float bias = 0.0006 + 0.0025 * slope;
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  return lit / 9.0;
}

void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  float glow = 0.0;
  if (uShader == 5) {
    float amount = vParams.x;
    float n = DissolveNoise(vLocal);
    if (Dissolved(n, amount)) discard;
    glow = amount < 0.999 ? smoothstep(amount - 0.08, amount, n) : 0.0;
  }
  vec3 rgb = base.rgb;
  if (uShader != 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
    if (uLightOn) {
      float ndl = max(dot(n, -uLightDirection), 0.0);
      float shade = 1.0 - uShadowStrength * (1.0 - Visibility(n));
      light += uLightColor * ndl * shade;
    }
    rgb = base.rgb * light;
  }
  if (uShader == 4) rgb = mix(rgb, vExtra.rgb, clamp(vParams.x, 0.0, 1.0));
  if (uShader == 5) rgb = mix(rgb, vExtra.rgb * 1.5, glow);
  if (uFog) {
    float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// Keeps the mesh shader's attribute locations, so DrawBatch can use the same VAO and instance
// pointers for both programs. vLocal is the position before the model matrix, which ties the
// dissolve holes to the body and not to the place where it stands.
const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 10) in vec4 iParams;
uniform mat4 uShadowViewProjection;
out vec3 vLocal;
out vec4 vParams;
void main() {
  vLocal = aPosition;
  vParams = iParams;
  gl_Position = uShadowViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Has no colour output, since the shadow framebuffer holds only depth, and that is written for
// each fragment that is not discarded. The dissolve test takes the same inputs as in the mesh
// shader, so light passes through exactly the holes that the colour pass cuts.
const std::string kShadowFragmentShader = R"(#version 330 core
in vec3 vLocal;
in vec4 vParams;
uniform int uShader;
)" + std::string(kDissolveFunctions) + R"(void main() {
  if (uShader == 5 && Dissolved(DissolveNoise(vLocal), vParams.x)) discard;
}
)";

// Positions arrive in world space, with no model matrix, so vWorld is simply the input and serves
// for the fog distance.
const char* const kBillboardVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Additive quads fade by alpha instead of turning to the fog colour, because mixing that colour in
// would add its light to the picture. With fog 0.75, an alpha of 0.8 drops to 0.2. Alpha-blended
// quads mix towards the fog colour as the meshes do.
const char* const kBillboardFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform bool uAdditive;
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (uFog) {
    float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    if (uAdditive) c.a *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
  }
  fragColor = c;
}
)";

// Maps window coordinates, with the origin at the top left and y downwards, to clip space. In an
// 800 x 600 window, (0, 0) goes to (-1, 1), (400, 300) to (0, 0) and (800, 600) to (1, -1).
// uWindow must not be zero; Render keeps it at 1 or more.
const char* const kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// Texture id 0 binds plain white, so such a quad shows just its vertex colour.
const char* const kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::gl
