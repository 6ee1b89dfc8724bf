/*
 * Holds the parsed tree by shared pointer, so copies of a template share one tree.
 */
#include "platform/resources/template.h"

namespace Platform {

Template::Template(std::string path, std::string file, std::shared_ptr<const nlohmann::json> root)
    : _path(std::move(path)), _file(std::move(file)), _root(std::move(root)) {}

std::shared_ptr<const Template> Template::FromJson(std::string path, nlohmann::json root) {
  // Copied before path is moved from; with no file, messages name the path.
  std::string file = path;
  return std::make_shared<const Template>(std::move(path), std::move(file),
                                          std::make_shared<const nlohmann::json>(std::move(root)));
}

std::string Template::BaseName() const {
  // "prefabs/coin" gives "coin"; without a slash the whole path is returned.
  size_t slash = _path.rfind('/');
  return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

}  // namespace Platform
