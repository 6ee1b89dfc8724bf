#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace Platform {
namespace {

class NullBackend : public Backend {
 public:
  const char* Name() const override { return "null"; }
  bool Init(const BackendConfig& config, Engine& engine) override {
    _size = config.windowSize;
    engine.SetScreenSize(_size);
    return true;
  }
  bool PumpEvents(Engine&) override { return true; }
  bool Present(Engine&, const std::filesystem::path* screenshot) override {
    ++_frames;
    if (!screenshot) return true;
    Log::Error("screenshot " + screenshot->string() + ": the headless backend draws nothing; run with a window (under Xvfb)");
    return false;
  }
  void Shutdown() override {}
  glm::ivec2 drawableSize() const override { return _size; }

 private:
  glm::ivec2 _size{540, 960};
  long _frames = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace Platform
