/*
 * Reads layer names and collision pairs from the layers file into a LayerTable and answers lookups
 * from a cached copy. FromJson starts from the built-in table, settles the names first and then
 * clears collision bits, reporting each bad entry and carrying on with the rest. Layers::Table
 * holds one table behind a mutex and reads again when the resource generation changes; LayerMask's
 * name lookups go through it. Layers::Check does the same reading but leaves the cache alone.
 */
#include "platform/resources/layers.h"

#include <mutex>

#include "platform/log.h"
#include "platform/resources/resources.h"

namespace Platform {

LayerTable::LayerTable() {
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  collidesWith.fill(0xFFFFFFFFu);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed slots hold "", so without this an empty name would match the first of them, slot 3 in
  // the built-in table.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

bool LayerTable::Collide(int a, int b) const {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  // The shift binds tighter than &: this moves bit b of row a down to bit 0 and tests it.
  // Out-of-range numbers were turned away above, since they would index past the array or shift
  // too far.
  return collidesWith[static_cast<size_t>(a)] >> b & 1u;
}

LayerTable LayerTable::FromJson(const nlohmann::json& json, const std::string& file, std::vector<DataProblem>& problems) {
  LayerTable table;
  auto problem = [&](std::string pointer, std::string message) {
    problems.push_back({file, std::move(pointer), std::move(message), false});
  };
  if (!json.is_object()) {
    problem("", "expected an object with \"layers\" and \"ignoreCollisions\", got " + JsonTypeName(json));
    return table;
  }
  for (auto& [key, value] : json.items())
    if (key != "layers" && key != "ignoreCollisions") problem("/" + EscapePointerToken(key), "unknown key \"" + key + "\"");

  auto layers = json.find("layers");
  if (layers != json.end()) {
    if (!layers->is_object()) {
      problem("/layers", "expected an object of layer name -> number, got " + JsonTypeName(*layers));
    } else {
      // The file names the layers it uses; only built-in names it does not mention stay.
      LayerTable named;
      // The constructor has filled in the built-in names; they are cleared so that the duplicate
      // check below sees only names from the file.
      named.names.fill("");
      for (auto& [name, number] : layers->items()) {
        std::string pointer = AppendPointer("/layers", name);
        if (!number.is_number_integer() || number.get<int64_t>() < 0 || number.get<int64_t>() >= kCount) {
          problem(pointer, "layer \"" + name + "\": expected a number 0..31, got " + JsonTypeName(number) + " " + number.dump());
          continue;
        }
        size_t n = number.get<size_t>();
        // The first name to claim a number keeps it; a later one is reported and dropped.
        if (!named.names[n].empty()) {
          problem(pointer, "layer \"" + name + "\": number " + std::to_string(n) + " is already \"" + named.names[n] + "\"");
          continue;
        }
        named.names[n] = name;
      }
      for (int i = 0; i < kCount; ++i) {
        size_t s = static_cast<size_t>(i);
        // A built-in name returns only if its number is free and the file has not moved the name.
        // With { "UI": 8 }, slot 5 stays unnamed because "UI" is now 8, while "Water" returns to
        // 4.
        if (named.names[s].empty() && named.NameToLayer(table.names[s]) < 0) named.names[s] = table.names[s];
      }
      table.names = named.names;
    }
  }

  auto ignore = json.find("ignoreCollisions");
  if (ignore != json.end()) {
    if (!ignore->is_array()) {
      problem("/ignoreCollisions", "expected a list of [layer, layer] pairs, got " + JsonTypeName(*ignore));
    } else {
      for (size_t i = 0; i < ignore->size(); ++i) {
        const nlohmann::json& pair = (*ignore)[i];
        std::string pointer = AppendPointer("/ignoreCollisions", i);
        if (!pair.is_array() || pair.size() != 2) {
          problem(pointer, "expected a pair [layer, layer], got " + pair.dump());
          continue;
        }
        int ends[2] = {-1, -1};
        for (size_t k = 0; k < 2; ++k) {
          const nlohmann::json& end = pair[k];
          // Names resolve against the finished table, so a pair may use the file's names as well
          // as the built-in ones that stayed. A number is accepted even if its layer has no name.
          if (end.is_string()) ends[k] = table.NameToLayer(end.get<std::string>());
          else if (end.is_number_integer() && end.get<int64_t>() >= 0 && end.get<int64_t>() < kCount) ends[k] = end.get<int>();
          if (ends[k] < 0) problem(AppendPointer(pointer, k), "no layer " + end.dump());
        }
        if (ends[0] < 0 || ends[1] < 0) continue;
        // Both rows are cleared to keep the matrix symmetric, so Collide(a, b) equals Collide(b,
        // a). For [8, 4], row 8 loses bit 4 and row 4 loses bit 8; a layer paired with itself
        // clears one bit twice.
        table.collidesWith[static_cast<size_t>(ends[0])] &= ~(1u << ends[1]);
        table.collidesWith[static_cast<size_t>(ends[1])] &= ~(1u << ends[0]);
      }
    }
  }
  return table;
}

namespace {
struct LayerCache {
  std::mutex mutex;
  uint64_t generation = 0;
  LayerTable table;
};
LayerCache& TheLayerCache() {
  static LayerCache cache;
  return cache;
}

LayerTable ReadTable(std::vector<DataProblem>& problems) {
  Loaded<nlohmann::json> json = Resources::TryLoadDataFile(Layers::kFile);
  if (!json) {
    problems.push_back(*json.problem);
    return LayerTable();
  }
  return LayerTable::FromJson(*json.value, Layers::kFile, problems);
}
}  // namespace

const LayerTable& Layers::Table() {
  LayerCache& cache = TheLayerCache();
  std::lock_guard lock(cache.mutex);
  // Taken before the file is read: if the data root changes during the read, the stored number is
  // already old and the next call reads again.
  uint64_t generation = Resources::Generation();
  if (cache.generation != generation) {
    std::vector<DataProblem> problems;
    cache.table = ReadTable(problems);
    // Stored even when the read had problems, so a broken file is logged once per generation and
    // not on every lookup.
    cache.generation = generation;
    for (const DataProblem& p : problems) p.Log();
  }
  return cache.table;
}

std::vector<DataProblem> Layers::Check() {
  std::vector<DataProblem> problems;
  ReadTable(problems);
  return problems;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= LayerTable::kCount) return "";
  return Layers::Table().names[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) Log::Error("LayerMask.GetMask: no layer named \"" + std::string(name) + "\" in " + Layers::kFile);
    else mask |= 1u << layer;
  }
  return mask;
}

}  // namespace Platform
