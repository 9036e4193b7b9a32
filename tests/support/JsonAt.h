#pragma once

#include "platform/foundation/JsonObjectReader.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zelvor::testing {

// One step into a JSON value: an object key or an array index.
using JsonStep = std::variant<std::string_view, int>;

// The value inside `json` the steps lead to, or a JSON null where a step is not there:
//   jsonAt(join.payload, {"config", "postgres_changes", 0, "filter"})
inline JsonView jsonAt(JsonView json, std::initializer_list<JsonStep> steps)
{
    for (const JsonStep &step : steps) {
        std::optional<JsonView> next;
        if (const auto *key = std::get_if<std::string_view>(&step); key && json.isObject()) {
            next = JsonObjectReader(json, TimestampFormat::realtime).find(*key);
        } else if (const auto *index = std::get_if<int>(&step); index && json.isArray()) {
            int at = 0;
            for (const JsonView element : json.arrayElements()) {
                if (at++ == *index) {
                    next = element;
                    break;
                }
            }
        }
        if (!next)
            return {};
        json = *next;
    }
    return json;
}

// The text at the steps' end; what is there written as JSON when it is not text.
inline std::string jsonTextAt(const JsonView &json, std::initializer_list<JsonStep> steps)
{
    const JsonView value = jsonAt(json, steps);
    return value.isString() ? std::string(value.stringValue()) : value.dump();
}

} // namespace zelvor::testing
