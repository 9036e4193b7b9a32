#pragma once

#include "platform/foundation/Json.h"

#include <string>
#include <string_view>

// {key: value}. Built in a plain function because g++ 12 cannot compile a braced JSON object
// literal inside a coroutine.
inline Json singleKeyObject(std::string_view key, Json value)
{
    Json object = Json::object();
    object[std::string(key)] = std::move(value);
    return object;
}
