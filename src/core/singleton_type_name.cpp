/*
 * Asks the type registry first and shortens the C++ type name only when the type isn't found
 * there.
 */
#include "core/singleton_type_name.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

std::string SingletonTypeName(const std::type_info& type) {
  if (const Platform::TypeInfo* info = Platform::TypeRegistry::Instance().Find(std::type_index(type))) return info->name;
  return Platform::ShortTypeName(type);
}

}  // namespace Brightwick::Casual::SDK
