#pragma once
// Draws the engine's scene with OpenGL 3.3 core: the main camera's clear colour, lit
// meshes, particles, lines, 3D text, then the UI and full-screen fades. Shaders stay within
// what OpenGL ES 3.0 also accepts.

#include <glm/glm.hpp>

namespace Platform {

class Engine;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  // Compiles shaders and makes buffers; false with a log line when the context lacks them.
  bool Init();
  void Draw(Engine& engine, glm::ivec2 drawableSize);
};

}  // namespace Platform
