// libFuzzer target: the readers of designer data on arbitrary bytes. Each input is parsed by
// the guarded JSON parse, validated as a template and as a scene (built detached, references
// bound, named templates and assets checked), and read as each configuration record. Any
// crash, sanitizer report, stack exhaustion or exception escaping a reader is a finding.
//
//   cmake --preset clang && cmake --build --preset fuzz -j 6
//   build-clang/fuzz/yewfield_fuzz_data -max_total_time=60 CORPUS_DIR fuzz/corpus

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/common_game_config.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/record_reader.h"
#include "platform/resources/resources.h"

namespace {

template <class R>
void ReadAs(const nlohmann::json& json) {
  R record{};
  Platform::CollectingFieldContext ctx("resources/fuzz/input.json", true);
  Platform::ReadRecord(json, ctx, record, true);
  ctx.RunLaterChecks();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nested templates and assets an input names resolve against the shipped data.
  Platform::Resources::SetRoot(YEWFIELD_FUZZ_DATA_DIR);
  Platform::Log::SetConsoleEnabled(false);
  // Validation builds components detached; some look at the current engine when made.
  static Platform::Engine engine;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Platform::Loaded<nlohmann::json> json = Platform::Resources::ParseJson(text, "resources/fuzz/input.json");
  if (!json) return 0;
  if (json.value->is_object()) {
    Platform::Template t("fuzz/input", "resources/fuzz/input.json", json.value);
    Platform::Validate(t);
    Platform::ValidateScene(t);
  }
  ReadAs<Brightwick::Casual::SDK::CommonGameConfig>(*json.value);
  ReadAs<Brightwick::Casual::SDK::SpecificConfigurationProfile>(*json.value);
  ReadAs<Brightwick::Casual::SDK::LevelsPreset>(*json.value);
  ReadAs<Platform::ParticleBurst>(*json.value);
  return 0;
}
