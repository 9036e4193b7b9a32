#pragma once

#include "platform/foundation/JsonArrayPieces.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonView.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

namespace zelvor::backend {

// Runs work(0) ... work(count - 1), each once, on the calling thread and on as many threads of
// `pool` as it runs at once (the caller counting as one of them), and returns when all have run.
// The caller takes part until nothing is left to start, so the work ends even when every thread
// of the pool is busy (or is itself waiting here). `work` must not throw.
void runSlicesInParallel(size_t count, const std::function<void(size_t)> &work, QThreadPool *pool);

// A run of consecutive elements of a JSON array: [begin, end), `count` of them.
struct JsonArraySlice {
    JsonView::ArrayRange::Iterator begin;
    JsonView::ArrayRange::Iterator end;
    size_t count = 0;
};

// Cuts the elements of `array` (which must be an array) into at most `slices` runs of nearly
// equal length, in order; none when the array is empty.
std::vector<JsonArraySlice> sliceJsonArray(const JsonView &array, size_t slices);

// How many slices a large array of `rows` rows is decoded in: a few per thread the pool runs,
// none smaller than a few hundred rows, where handing work over costs more than it saves.
size_t rowDecodeSlices(size_t rows, const QThreadPool *pool);

namespace detail {

// Ends a decoding on several threads as decoding in order would: with the error of the lowest
// slice that failed, else with the rows of all slices in order.
template <class Row>
std::vector<Row> joinDecodedSlices(std::vector<std::vector<Row>> &decoded,
                                   const std::vector<std::exception_ptr> &errors)
{
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    if (decoded.size() == 1)
        return std::move(decoded.front());
    size_t total = 0;
    for (const auto &rows : decoded)
        total += rows.size();
    std::vector<Row> out;
    out.reserve(total);
    for (auto &rows : decoded)
        std::move(rows.begin(), rows.end(), std::back_inserter(out));
    return out;
}

// Lowers `firstFailed` to `slice` unless a lower slice failed already.
void noteFailedSlice(std::atomic<size_t> &firstFailed, size_t slice);

// The piece parsed, or nothing when it is not valid JSON or not a non-empty array.
std::optional<JsonDocument> parseArrayPiece(const JsonArrayPieces &pieces, size_t index);

} // namespace detail

// Decodes the elements of a JSON array with `decode` (a callable taking one element and
// returning the row, throwing on a bad one), a slice of them on each of several threads at once.
// Ends as decoding them one by one in order would: with the rows in order, or with the
// exception `decode` threw for the bad row of the lowest index, the list failing as a whole.
// `decode` is called from several threads at the same time.
template <class Decode>
auto decodeRowsInParallel(const JsonView &array, const Decode &decode, size_t slices,
                          QThreadPool *pool = QThreadPool::globalInstance())
    -> std::vector<std::decay_t<std::invoke_result_t<const Decode &, const JsonView &>>>
{
    using Row = std::decay_t<std::invoke_result_t<const Decode &, const JsonView &>>;
    const std::vector<JsonArraySlice> parts = sliceJsonArray(array, slices);
    std::vector<std::vector<Row>> decoded(parts.size());
    std::vector<std::exception_ptr> errors(parts.size());
    // The lowest slice that failed so far: a later slice stops early, as its rows are not used
    // and its own error (of a higher index) is not the one reported.
    std::atomic<size_t> firstFailed = parts.size();
    runSlicesInParallel(
        parts.size(),
        [&](size_t slice) {
            std::vector<Row> &rows = decoded[slice];
            try {
                rows.reserve(parts[slice].count);
                for (auto it = parts[slice].begin; !(it == parts[slice].end); ++it) {
                    if (firstFailed.load(std::memory_order_relaxed) < slice)
                        return;
                    rows.push_back(decode(*it));
                }
            } catch (...) {
                errors[slice] = std::current_exception();
                detail::noteFailedSlice(firstFailed, slice);
            }
        },
        pool);
    return detail::joinDecodedSlices(decoded, errors);
}

// How many pieces the text of a large array of `bytes` bytes is cut into: a few per thread the
// pool runs, none smaller than about a hundred rows.
size_t arrayTextPieces(size_t bytes, const QThreadPool *pool);

// Parses and decodes the text of a large JSON array (`size` bytes, `readableAfter` more readable
// after them) in at most `pieces` pieces (JsonArrayPieces) on several threads at once, each piece
// decoded by the thread that parsed it while its values are still in that core's cache: no
// thread waits for one parse of the whole text. Gives nothing when the text does not cut into
// pieces that all parse (not valid JSON, not an array, or line breaks only inside its values),
// and the caller parses it whole for the exact answer. Otherwise ends as decodeRowsInParallel
// does. The text is changed while this runs and restored before it returns.
template <class Decode>
auto decodeArrayTextInParallel(char *text, size_t size, size_t readableAfter, const Decode &decode, size_t pieces,
                               QThreadPool *pool = QThreadPool::globalInstance())
    -> std::optional<std::vector<std::decay_t<std::invoke_result_t<const Decode &, const JsonView &>>>>
{
    using Row = std::decay_t<std::invoke_result_t<const Decode &, const JsonView &>>;
    const JsonArrayPieces cut(text, size, readableAfter, pieces);
    if (cut.count() < 2)
        return std::nullopt;
    std::vector<std::vector<Row>> decoded(cut.count());
    std::vector<std::exception_ptr> errors(cut.count());
    std::atomic<bool> unparsed = false;
    // Every piece is parsed even after a row failed: a text that is not valid JSON fails as
    // such, whatever its rows hold.
    std::atomic<size_t> firstFailed = cut.count();
    runSlicesInParallel(
        cut.count(),
        [&](size_t piece) {
            const std::optional<JsonDocument> document = detail::parseArrayPiece(cut, piece);
            if (!document) {
                unparsed.store(true, std::memory_order_relaxed);
                return;
            }
            std::vector<Row> &rows = decoded[piece];
            try {
                const JsonView array = document->root();
                rows.reserve(array.size());
                for (const JsonView row : array.arrayElements()) {
                    if (firstFailed.load(std::memory_order_relaxed) < piece || unparsed.load(std::memory_order_relaxed))
                        return;
                    rows.push_back(decode(row));
                }
            } catch (...) {
                errors[piece] = std::current_exception();
                detail::noteFailedSlice(firstFailed, piece);
            }
        },
        pool);
    if (unparsed.load())
        return std::nullopt;
    return detail::joinDecodedSlices(decoded, errors);
}

} // namespace zelvor::backend
