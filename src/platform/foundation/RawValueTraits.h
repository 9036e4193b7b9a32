#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// An enumeration with a fixed text for each case. Specialise for each such enumeration:
//
//   template <> struct RawValueTraits<TaskRecurrenceFrequency> {
//       static constexpr std::string_view typeName = "TaskRecurrenceFrequency";
//       static constexpr std::array<std::pair<TaskRecurrenceFrequency, std::string_view>, 5> cases{{
//           {TaskRecurrenceFrequency::daily, "daily"}, ...}};
//   };
//
// The order of `cases` is the declaration order, which is also the list of all cases.
template <typename E>
struct RawValueTraits;

template <typename E>
concept RawValueEnum = requires
{
    RawValueTraits<E>::typeName;
    RawValueTraits<E>::cases;
};

template <RawValueEnum E>
constexpr std::string_view rawValue(E value)
{
    for (const auto &[candidate, text] : RawValueTraits<E>::cases) {
        if (candidate == value)
            return text;
    }
    return {};
}

// Matches the raw text exactly, letter case included.
template <RawValueEnum E>
constexpr std::optional<E> fromRawValue(std::string_view text)
{
    for (const auto &[candidate, raw] : RawValueTraits<E>::cases) {
        if (raw == text)
            return candidate;
    }
    return std::nullopt;
}

template <RawValueEnum E>
constexpr auto allCases()
{
    constexpr auto &cases = RawValueTraits<E>::cases;
    return [&]<size_t... I>(std::index_sequence<I...>)
    {
        return std::array<E, sizeof...(I)>{cases[I].first...};
    }
    (std::make_index_sequence<cases.size()>());
}
