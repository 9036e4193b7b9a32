#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace zelvor::backend {

// Parses a large JSON body like parseJsonBody, but a top-level array is cut at element
// boundaries into slices that are parsed on several threads at once and joined in order.
// Anything else (an object, a malformed or oddly shaped body) is parsed in one piece, so the
// result and the errors are those of parseJsonBody.
nlohmann::ordered_json parseJsonBodyInParallel(const QByteArray &body, int status, int threads);

// The offsets of the commas that separate the elements of a top-level JSON array, or nothing
// when the body is not a well-nested array. Exposed for tests.
std::vector<qsizetype> topLevelArraySeparators(const QByteArray &body);

} // namespace zelvor::backend
