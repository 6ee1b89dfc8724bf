#include "app/check_data.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <set>

#include "core/common_game_config.h"
#include "core/config_record.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/engine.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/layers.h"
#include "platform/resources/resources.h"

namespace Yewfield::App {

namespace {

namespace fs = std::filesystem;
namespace SDK = Brightwick::Casual::SDK;
using Platform::DataProblem;
using Platform::Resources;

// Folders under resources/ that hold data read by their own readers, never templates.
const char* const kDataFolders[] = {"animators/", "texts/"};
// Keys of the template grammar (docs/templates.md). Assets use their records' field names.
const char* const kTemplateKeys[] = {"name",       "tag",      "layer",    "active",   "transform",
                                     "components", "children", "template", "overrides"};

constexpr const char* kCommonGameConfigFile = "config/common_game_config.json";
constexpr const char* kSpecificProfileFile = "config/specific_configuration_profile.json";
constexpr const char* kLevelsPresetFile = "config/levels_preset.json";

enum class ResourceKind { Template, Data };

ResourceKind Classify(const std::string& path, const nlohmann::json& json) {
  if (path.starts_with("scenes/")) return ResourceKind::Template;
  for (const char* folder : kDataFolders)
    if (path.starts_with(folder)) return ResourceKind::Data;
  if (!json.is_object()) return ResourceKind::Template;  // Validate says what is wrong with it
  for (const char* key : kTemplateKeys)
    if (json.contains(key)) return ResourceKind::Template;
  return ResourceKind::Data;
}

class Checker {
 public:
  Checker(const fs::path& dir, DataCheckReport& report) : _dir(dir), _report(report) {}

  void CheckResources() {
    if (!fs::is_directory(_dir / "resources")) {
      Error("resources", "", "no resources folder in the data folder");
      return;
    }
    for (const std::string& path : Resources::ListJson()) {
      Platform::Loaded<nlohmann::json> json = Resources::TryLoadJson(path);
      if (!json) {
        Add(*json.problem);
        ++_report.dataFiles;
        continue;
      }
      if (Classify(path, *json.value) == ResourceKind::Data) {
        ++_report.dataFiles;
        continue;
      }
      ++_report.templates;
      try {
        for (DataProblem& p : Platform::Validate(path)) Add(std::move(p));
      } catch (const std::exception& e) {
        Error(Resources::FileFor(path, ".json"), "", std::string("the check failed: ") + e.what());
      }
    }
  }

  void CheckLayers() {
    ++_report.configFiles;
    for (DataProblem& p : Platform::Layers::Check()) Add(std::move(p));
  }

  void CheckConfigs() {
    // The common configuration names no other data: reading it is its whole check.
    Read<SDK::CommonGameConfig>(kCommonGameConfigFile);
    if (auto profile = Read<SDK::SpecificConfigurationProfile>(kSpecificProfileFile)) CheckNames(*profile);
    if (auto preset = Read<SDK::LevelsPreset>(kLevelsPresetFile)) CheckNames(*preset);

    // Files no reader knows may be left over or misnamed.
    std::set<std::string> known = {Platform::Layers::kFile, kCommonGameConfigFile, kSpecificProfileFile,
                                   kLevelsPresetFile};
    std::error_code ec;
    std::vector<std::string> others;
    for (auto it = fs::directory_iterator(_dir / "config", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::string file = "config/" + it->path().filename().string();
      if (it->path().extension() == ".json" && !known.count(file)) others.push_back(file);
    }
    std::sort(others.begin(), others.end());
    for (const std::string& file : others) Warning(file, "", "no reader of the game reads this file");
  }

 private:
  template <class R>
  std::optional<R> Read(const std::string& file) {
    ++_report.configFiles;
    try {
      return SDK::ReadConfigRecordFile<R>(_dir / file);
    } catch (const SDK::ConfigReadError& e) {
      std::string message = e.field().empty() ? e.problem() : "field \"" + e.field() + "\": " + e.problem();
      Error(file, e.pointer(), message);
      return std::nullopt;
    }
  }

  void CheckNames(const SDK::LevelsPreset& preset) {
    const char* selected = preset.UseResourcesLoading ? "Levels" : "NonResourcesLevels";
    if (preset.LevelCount() == 0)
      Error(kLevelsPresetFile, std::string("/") + selected, std::string("the level list is empty (") + selected +
                                                                 " is the list in use: UseResourcesLoading is " +
                                                                 (preset.UseResourcesLoading ? "true" : "false") + ")");
    auto check = [&](const std::vector<std::string>& list, const std::string& field) {
      for (size_t i = 0; i < list.size(); ++i)
        TemplateName(kLevelsPresetFile, "/" + field + "/" + std::to_string(i), list[i], "level template");
    };
    check(preset.Levels, "Levels");
    check(preset.NonResourcesLevels, "NonResourcesLevels");
  }

  void CheckNames(const SDK::SpecificConfigurationProfile& profile) {
    const SDK::ParticleConfig& p = profile.ParticleConfig;
    const std::pair<const char*, const std::string*> effects[] = {
        {"CoinsParticleSmallPrefab", &p.CoinsParticleSmallPrefab}, {"CoinsParticleBigPrefab", &p.CoinsParticleBigPrefab},
        {"KeysPrefab", &p.KeysPrefab},                             {"SkinUnlockedPrefab", &p.SkinUnlockedPrefab},
        {"SimpleCollectibleScore", &p.SimpleCollectibleScore}};
    for (auto& [field, path] : effects)
      TemplateName(kSpecificProfileFile, std::string("/ParticleConfig/") + field, *path, "effect template");

    const SDK::AudioConfig& audio = profile.AudioConfig;
    if (audio.AudioClipsTypes.size() != audio.AudioClips.size())
      Warning(kSpecificProfileFile, "/AudioConfig",
              "AudioClipsTypes has " + std::to_string(audio.AudioClipsTypes.size()) + " entries and AudioClips " +
                  std::to_string(audio.AudioClips.size()) + "; kinds without a clip play nothing");
    Platform::AudioClipLibrary clips;
    clips.SetFolder(_dir / "resources");
    for (size_t i = 0; i < audio.AudioClips.size(); ++i) {
      const std::string& name = audio.AudioClips[i];
      if (name.empty()) continue;
      std::string pointer = "/AudioConfig/AudioClips/" + std::to_string(i);
      bool synthesised = name.starts_with("synth/");
      if (!synthesised) {
        if (std::string why = Resources::CheckPath(name); !why.empty()) {
          Error(kSpecificProfileFile, pointer, "clip \"" + name + "\": " + why);
          continue;
        }
        if (!fs::exists(_dir / "resources" / (name + ".wav"))) {
          Warning(kSpecificProfileFile, pointer,
                  "clip \"" + name + "\": " + Resources::FileFor(name, ".wav") + " does not exist yet");
          continue;
        }
      }
      std::string why;
      if (!clips.Find(name, &why)) Error(kSpecificProfileFile, pointer, "clip \"" + name + "\": " + why);
    }
  }

  // A template named in a config file: a valid resource path, and a file that is there. The
  // template's own problems are reported where it is checked, under resources/.
  void TemplateName(const std::string& file, const std::string& pointer, const std::string& path, const char* what) {
    if (path.empty()) return;
    std::string stripped = path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
    if (std::string why = Resources::CheckPath(stripped); !why.empty()) {
      Error(file, pointer, std::string(what) + " \"" + path + "\": " + why);
      return;
    }
    if (!fs::exists(_dir / Resources::FileFor(stripped, ".json")))
      Warning(file, pointer,
              std::string(what) + " \"" + path + "\": " + Resources::FileFor(stripped, ".json") + " does not exist yet");
  }

  void Add(DataProblem problem) { _report.problems.push_back(std::move(problem)); }
  void Error(std::string file, std::string pointer, std::string message) {
    Add({std::move(file), std::move(pointer), std::move(message), false});
  }
  void Warning(std::string file, std::string pointer, std::string message) {
    Add({std::move(file), std::move(pointer), std::move(message), true});
  }

  const fs::path& _dir;
  DataCheckReport& _report;
};

}  // namespace

int DataCheckReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const DataProblem& p) { return !p.warning; }));
}
int DataCheckReport::warnings() const { return static_cast<int>(problems.size()) - errors(); }

DataCheckReport CheckData(const fs::path& dataDir) {
  DataCheckReport report;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    report.problems.push_back({dataDir.string(), "", "no such data folder", false});
    return report;
  }
  // Validation builds components detached; some look at the current engine when made.
  Platform::Engine engine;
  fs::path previousRoot = Resources::Root();
  Resources::SetRoot(dataDir);
  Checker checker(dataDir, report);
  checker.CheckResources();
  checker.CheckLayers();
  checker.CheckConfigs();
  Platform::RemoveDuplicateProblems(report.problems);
  Resources::SetRoot(previousRoot);
  return report;
}

std::string FormatProblem(const DataProblem& problem) {
  std::string line = problem.file.empty() ? std::string("(data)") : problem.file;
  line += ": ";
  if (!problem.pointer.empty()) line += problem.pointer + ": ";
  if (problem.warning) line += "warning: ";
  return line + problem.message;
}

int RunCheckData(const fs::path& dataDir, std::ostream& out) {
  DataCheckReport report = CheckData(dataDir);
  for (const DataProblem& p : report.problems) out << FormatProblem(p) << "\n";
  out << "check-data " << dataDir.string() << ": " << report.templates << " templates, " << report.dataFiles
      << " data files, " << report.configFiles << " config files: ";
  int errors = report.errors(), warnings = report.warnings();
  if (errors == 0) out << "no problems";
  else out << errors << (errors == 1 ? " problem" : " problems");
  if (warnings > 0) out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
  out << "\n";
  return errors == 0 ? 0 : 1;
}

}  // namespace Yewfield::App
