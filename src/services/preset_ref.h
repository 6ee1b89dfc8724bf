#pragma once
// PresetRef<T>: a field that names one of a cohort's configuration assets by resource path
// and loads it when asked. It is the platform's AssetRef<T> for every asset type the platform
// record reader describes; the configuration records that still list their fields for the
// older configuration reader are read through that reader instead, from the same resource
// path, with the same contract (null when the asset is missing or damaged, logged once).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"

#if __has_include("core/config_record.h")
#include "core/config_record.h"
#define YEWFIELD_HAS_CONFIG_RECORD_READER 1
#endif

namespace Brightwick::AppSDK::Services {

#ifdef YEWFIELD_HAS_CONFIG_RECORD_READER
template <class T>
class ConfigRecordRef {
 public:
  ConfigRecordRef() = default;
  explicit ConfigRecordRef(std::string path) : _path(std::move(path)) {}

  const std::string& path() const { return _path; }
  bool empty() const { return _path.empty(); }
  // The loaded asset (cached until the data root changes), or null when there is none or it
  // cannot be read; the problem is logged once per path.
  std::shared_ptr<const T> Get() const {
    if (_path.empty()) return nullptr;
    if (auto built = Platform::Resources::FindBuilt(typeid(T), _path)) return std::static_pointer_cast<const T>(*built);
    std::string file = Platform::Resources::FileFor(_path, ".json");
    std::shared_ptr<const T> result;
    if (auto record = Casual::SDK::LoadConfigRecordFile<T>(Platform::Resources::Root() / file))
      result = std::make_shared<const T>(std::move(*record));
    Platform::Resources::StoreBuilt(typeid(T), _path, result);
    return result;
  }

  friend bool operator==(const ConfigRecordRef&, const ConfigRecordRef&) = default;

 private:
  std::string _path;
};

template <class T>
using PresetRef = std::conditional_t<Platform::DescribedRecord<T>, Platform::AssetRef<T>, ConfigRecordRef<T>>;
#else
template <class T>
using PresetRef = Platform::AssetRef<T>;
#endif

}  // namespace Brightwick::AppSDK::Services

#ifdef YEWFIELD_HAS_CONFIG_RECORD_READER
template <class T>
struct Platform::FieldCodec<Brightwick::AppSDK::Services::ConfigRecordRef<T>> {
  static void Read(const nlohmann::json& v, FieldContext&, Brightwick::AppSDK::Services::ConfigRecordRef<T>& out) {
    out = Brightwick::AppSDK::Services::ConfigRecordRef<T>(detail::ReadResourcePathField(v, "an asset path"));
  }
  static nlohmann::json Write(const Brightwick::AppSDK::Services::ConfigRecordRef<T>& v) {
    return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
  }
};
#endif
