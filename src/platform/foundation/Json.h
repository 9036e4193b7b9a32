#pragma once

#include <nlohmann/json.hpp>

// JSON values keep their keys in insertion order, so rows are written in their declared key order.
using Json = nlohmann::ordered_json;
