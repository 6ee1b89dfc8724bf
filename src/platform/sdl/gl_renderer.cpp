#include "platform/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace Platform {

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info(std::string("renderer: OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
  return true;
}

void GlRenderer::Draw(Engine&, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Platform
