#pragma once
// The field codecs of the resources package: persistent event listeners, template and asset
// references, and described records. The component registry includes this, so every
// registration can name fields of these types.

#include <type_traits>
#include <vector>

#include "platform/resources/assets.h"
#include "platform/resources/event_codec.h"
#include "platform/resources/record_reader.h"
#include "platform/resources/template_ref.h"

namespace Platform::detail {
// Values whose codec fills them in after the whole instance exists (references, listener
// lists). They must be read into the field itself, never into a temporary.
template <class T>
struct BindsLater : IsRef<T> {};
template <class... Args>
struct BindsLater<Event<Args...>> : std::true_type {};
template <class T, class A>
struct BindsLater<std::vector<T, A>> : BindsLater<T> {};
}  // namespace Platform::detail
