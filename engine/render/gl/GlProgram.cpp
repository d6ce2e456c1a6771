/*
 * Compiles and links a pair of shaders into one program and caches its uniform locations by name.
 * Build is the only way to get an object: a step that fails deletes what was made, puts the
 * driver's log in error and returns null, so an existing GlProgram owns a linked program until its
 * destructor deletes it.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the closing zero. With no log it is 0, and the single zeroed byte then
  // reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, const char* name, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
          " shader does not compile: " + InfoLog(shader, false);
  glDeleteShader(shader);
  // GL never gives a shader the name 0, so Build can test for it as failure.
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const char* name, const char* vertex, const char* fragment,
                                            std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  if (!vs) return nullptr;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program is gone, so this one
  // place serves both outcomes of the link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, which make_unique could not reach.
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Uniform(const char* name) {
  auto [it, added] = _uniforms.try_emplace(name, -1);
  // A -1 answer is cached too, so a name the program does not use costs one driver query, not one
  // per call.
  if (added) it->second = glGetUniformLocation(_id, name);
  return it->second;
}

}  // namespace engine::gl
