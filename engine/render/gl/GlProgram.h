#pragma once
// GlProgram: a linked vertex and fragment shader with its uniform locations looked up once.
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::gl {

class GlProgram {
 public:
  // Null, with the compiler's or linker's message in `error`, when it does not build.
  static std::unique_ptr<GlProgram> Build(const char* name, const char* vertex, const char* fragment,
                                          std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Uniform(const char* name);  // -1 when the program does not use it (setting it is then a no-op)

 private:
  explicit GlProgram(unsigned id) : _id(id) {}
  unsigned _id;
  std::unordered_map<std::string, int> _uniforms;
};

}  // namespace engine::gl
