#pragma once

#include "platform/foundation/RawValueTraits.h"

#include <array>
#include <string_view>
#include <utility>

// The day sections of the Status Updates page.
enum class MacUpdatesBucket { today, yesterday, thisWeek, older };

template <>
struct RawValueTraits<MacUpdatesBucket> {
    static constexpr std::string_view typeName = "MacUpdatesBucket";
    static constexpr std::array<std::pair<MacUpdatesBucket, std::string_view>, 4> cases{{
        {MacUpdatesBucket::today, "today"},
        {MacUpdatesBucket::yesterday, "yesterday"},
        {MacUpdatesBucket::thisWeek, "thisWeek"},
        {MacUpdatesBucket::older, "older"},
    }};
};
