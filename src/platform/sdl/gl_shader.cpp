/*
 * Turns a vertex body and a fragment body into one linked GL program and finds its uniforms by
 * name. Build sends both bodies through Compile, which puts the shared header in front, then links
 * the results; a failure at either step is logged and returns false. Uniform asks the driver once
 * for a name and answers from a map afterwards.
 */
#include "platform/sdl/gl_shader.h"

#include <vector>

#include "platform/log.h"

namespace Platform {
namespace {

// GLSL wants the version line before any other code, so a body must not carry its own.
const char* kHeader =
    "#version 330 core\n"
    "precision highp float;\n";

GLuint Compile(GLenum kind, const std::string& body, const std::string& name) {
  GLuint shader = glCreateShader(kind);
  std::string source = std::string(kHeader) + body;
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody) {
  _name = name;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, name);
  // Both stages are compiled before this check, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // An attached shader is only flagged here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
    Log::Error("shader " + name + " (link): " + log);
    glDeleteProgram(_program);
    _program = 0;
    return false;
  }
  return true;
}

GLint GlShader::Uniform(const char* name) {
  auto it = _uniforms.find(name);
  if (it != _uniforms.end()) return it->second;
  GLint location = glGetUniformLocation(_program, name);
  // A name the program lacks is kept as -1, which the glUniform calls ignore.
  _uniforms.emplace(name, location);
  return location;
}

}  // namespace Platform
