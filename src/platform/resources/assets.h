#pragma once
// Assets: designer-edited records (configurations, profiles, catalogues) stored as JSON
// files under resources/ and read into described record types (record_reader.h).
//
//   std::shared_ptr<const CommonGameConfig> config = Assets::Load<CommonGameConfig>("config/common_game_config");
//
// A loaded asset is cached per type and path until the data root changes. Load logs each
// problem once: a missing or malformed file, or one whose "$type" names another record
// type, gives nullptr; a bad field logs an error and keeps its default, the rest of the
// record loads (the game runs on what is there; a data check reports it). AssetRef<T> is a field that names an asset by resource path and loads
// it when asked.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/resources/record_reader.h"
#include "platform/resources/resources.h"

namespace Platform {

class Assets {
 public:
  template <DescribedRecord T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    std::string key(path);
    if (auto built = Resources::FindBuilt(typeid(T), key)) return std::static_pointer_cast<const T>(*built);
    auto record = std::make_shared<T>();
    std::vector<DataProblem> problems;
    bool ok = Read(path, *record, problems);
    for (const DataProblem& p : problems) p.Log();
    std::shared_ptr<const T> result = ok ? std::shared_ptr<const T>(record) : nullptr;
    Resources::StoreBuilt(typeid(T), key, result);
    return result;
  }

  // Reads the asset into `out` without caching or logging. False when there was no record
  // to read (missing file, malformed JSON, not an object); field problems leave it true.
  // Unknown keys are warnings here: the game runs on what it understands.
  template <DescribedRecord T>
  static bool Read(std::string_view path, T& out, std::vector<DataProblem>& problems) {
    Loaded<nlohmann::json> json = Resources::TryLoadJson(path);
    if (!json) {
      problems.push_back(*json.problem);
      return false;
    }
    CollectingFieldContext ctx(Resources::FileFor(detail::StripJsonExtension(path), ".json"), false);
    bool ok = true;
    if (!json.value->is_object()) {
      ctx.Report("an asset must be a JSON object (a " + ShortTypeName(typeid(T)) + " record), got " +
                 JsonTypeName(*json.value));
      ok = false;
    } else {
      try {
        ok = ReadRecord(*json.value, ctx, out, true);
      } catch (const std::exception& e) {
        ctx.Report(std::string("the record cannot be read: ") + e.what());
        ok = false;
      }
    }
    problems.insert(problems.end(), ctx.problems.begin(), ctx.problems.end());
    return ok;
  }

  // Every problem of the asset as a data check sees it (record_reader.h: CheckRecordAsset).
  template <DescribedRecord T>
  static std::vector<DataProblem> Check(std::string_view path) {
    return CheckRecordAsset<T>(path);
  }
};

// A field that names an asset by resource path ("configs/main"); null or "" for none.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : _path(std::move(path)) {}

  const std::string& path() const { return _path; }
  bool empty() const { return _path.empty(); }
  // The loaded asset (cached), or null when there is none or it cannot be read (logged).
  std::shared_ptr<const T> Get() const { return _path.empty() ? nullptr : Assets::Load<T>(_path); }

  friend bool operator==(const AssetRef&, const AssetRef&) = default;

 private:
  std::string _path;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, AssetRef<T>& out) {
    std::string path = detail::ReadResourcePathField(v, "an asset path");
    if (!path.empty())
      if (auto* data = dynamic_cast<DataFieldContext*>(&ctx))
        data->CheckLater([path] { return Assets::Check<T>(path); });
    out = AssetRef<T>(std::move(path));
  }
  static nlohmann::json Write(const AssetRef<T>& v) {
    return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
  }
};

}  // namespace Platform
