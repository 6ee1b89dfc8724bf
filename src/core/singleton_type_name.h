#pragma once
// The name a singleton base writes in its log lines: the component's registered name where the
// type is registered, otherwise its C++ name without namespaces.

#include <string>
#include <typeinfo>

namespace Brightwick::Casual::SDK {

std::string SingletonTypeName(const std::type_info& type);

}  // namespace Brightwick::Casual::SDK
