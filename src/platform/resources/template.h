#pragma once
// A template: a parsed JSON tree of scene objects, read from a file under the data root's
// resources/ folder (or made in code by tools and tests). Templates are immutable once
// loaded and shared: every instance reads the same tree. docs/templates.md gives the format.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

class Template {
 public:
  // `path` is the resource path ("prefabs/coin"); `file` is what messages name
  // ("resources/prefabs/coin.json").
  Template(std::string path, std::string file, std::shared_ptr<const nlohmann::json> root);
  // A template made in code, named `path` in messages.
  static std::shared_ptr<const Template> FromJson(std::string path, nlohmann::json root);

  const std::string& path() const { return _path; }
  const std::string& file() const { return _file; }
  const nlohmann::json& root() const { return *_root; }
  // The last part of the path ("coin"): the name of an instance root that has none.
  std::string BaseName() const;

 private:
  std::string _path;
  std::string _file;
  std::shared_ptr<const nlohmann::json> _root;
};

}  // namespace Platform
