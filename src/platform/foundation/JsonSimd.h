#pragma once

// Between JsonView's opaque elements and simdjson's own types, which share their layout (a
// document and a tape index). Only the JSON sources include this, so simdjson's large header
// stays out of every file that merely reads rows.

#include "platform/foundation/JsonView.h"

#include <simdjson.h>

#include <bit>
#include <type_traits>

namespace jsonsimd {

template <typename T>
concept TapeHandle = sizeof(T) == sizeof(JsonView::Element) && std::is_trivially_copyable_v<T>;

template <TapeHandle T>
T to(JsonView::Element element)
{
    return std::bit_cast<T>(element);
}

template <TapeHandle T>
JsonView::Element from(const T &handle)
{
    return std::bit_cast<JsonView::Element>(handle);
}

inline simdjson::dom::element element(const JsonView &view)
{
    return to<simdjson::dom::element>(view.element());
}

inline JsonView view(simdjson::dom::element element)
{
    return JsonView::fromElement(from(element));
}

} // namespace jsonsimd
