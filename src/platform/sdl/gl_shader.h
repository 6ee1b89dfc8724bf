#pragma once
// A compiled and linked GLSL program. Sources are written once for both desktop GL 3.3 core
// and OpenGL ES 3.0: the version line and precision are prepended here, and the bodies use
// only what both accept (in/out, texture(), no fixed pipeline).

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace Platform {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; false with one log line naming the shader and the driver's message.
  bool Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
  void Use() const { glUseProgram(_program); }
  GLuint id() const { return _program; }

  GLint Uniform(const char* name);
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v[0]); }
  void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v[0]); }
  void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v[0]); }
  void Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint _program = 0;
  std::string _name;
  std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace Platform
