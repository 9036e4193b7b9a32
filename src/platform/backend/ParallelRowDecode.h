#pragma once

#include "platform/foundation/JsonView.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <iterator>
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
                size_t failed = firstFailed.load(std::memory_order_relaxed);
                while (slice < failed && !firstFailed.compare_exchange_weak(failed, slice)) { }
            }
        },
        pool);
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

} // namespace zelvor::backend
