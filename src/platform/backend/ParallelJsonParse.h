#pragma once

#include "platform/backend/ErrorResponse.h"
#include "platform/backend/RestResponse.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace zelvor::backend {

// Parses a large JSON body like parseJsonBody, but a top-level array is cut at element
// boundaries into slices that are parsed on several threads at once and joined in order.
// Anything else (an object, a malformed or oddly shaped body) is parsed in one piece, so the
// result and the errors are those of parseJsonBody.
nlohmann::ordered_json parseJsonBodyInParallel(const QByteArray &body, int status, int threads);

// Cuts the top-level array of the body at element boundaries into up to `threads` slices, parses
// each on a thread of its own and hands it there to `consume(index, slice)`, a slice being the
// JSON array of its consecutive elements and `index` its place, from 0. Returns the number of
// slices, or 0 when the body was not cut (not a well-nested array of two or more elements, or
// fewer than two threads) or a slice did not parse, in which case nothing `consume` made may be
// used. Otherwise rethrows the error of the first slice, in order, whose `consume` threw.
size_t parseArraySlicesInParallel(const QByteArray &body, int threads,
                                  const std::function<void(size_t, nlohmann::ordered_json)> &consume);

// Parses a large array body and decodes its rows like RestResponse::rows, with a slice of the
// rows parsed, decoded and freed on each of several threads at once, so the whole of that work
// is shared out. `decode` is called from those threads at the same time. A body that is not an
// array, does not parse, or holds a row that `decode` rejects fails as parseJsonBody followed by
// RestResponse::rows would: with the parse error, or the error of the first bad row.
template <class Decode>
auto decodeJsonRowsInParallel(const QByteArray &body, int status, int threads, const Decode &decode)
    -> std::vector<std::decay_t<std::invoke_result_t<const Decode &, const nlohmann::ordered_json &>>>
{
    using Row = std::decay_t<std::invoke_result_t<const Decode &, const nlohmann::ordered_json &>>;
    std::vector<std::vector<Row>> slices(static_cast<size_t>(std::max(threads, 1)));
    const size_t count = parseArraySlicesInParallel(body, threads, [&](size_t index, nlohmann::ordered_json slice) {
        std::vector<Row> &rows = slices[index];
        rows.reserve(slice.size());
        for (const auto &element : slice)
            rows.push_back(decode(element));
    });
    if (count == 0) {
        RestResponse whole;
        whole.status = status;
        whole.body = parseJsonBody(body, status);
        return whole.rows(decode);
    }
    size_t total = 0;
    for (size_t index = 0; index < count; ++index)
        total += slices[index].size();
    std::vector<Row> rows;
    rows.reserve(total);
    for (size_t index = 0; index < count; ++index)
        std::move(slices[index].begin(), slices[index].end(), std::back_inserter(rows));
    return rows;
}

// The offsets of the commas that separate the elements of a top-level JSON array, or nothing
// when the body is not a well-nested array. Exposed for tests.
std::vector<qsizetype> topLevelArraySeparators(const QByteArray &body);

} // namespace zelvor::backend
