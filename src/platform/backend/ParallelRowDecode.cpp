#include "platform/backend/ParallelRowDecode.h"

#include "platform/foundation/JsonDecodingError.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace zelvor::backend {

namespace {

// Below this many rows a slice costs more to hand to another thread than it saves.
constexpr size_t smallestSlice = 256;
// The same in bytes of text, for rows of a usual size.
constexpr size_t smallestPiece = 128 * 1024;
// Slices per thread: small ones, so a thread the system leaves waiting holds up only a little
// of the work while the others take the rest.
constexpr size_t slicesPerThread = 4;

// Shared by the caller and the pool threads it asked for help. A helper that starts after all
// slices were taken finds nothing to do and never touches the work, which may be gone by then.
struct SliceRun {
    SliceRun(size_t count, const std::function<void(size_t)> &work) : count(count), work(&work) { }

    // Takes and runs slices until none is left to take.
    void takePart()
    {
        for (size_t slice = next.fetch_add(1); slice < count; slice = next.fetch_add(1)) {
            (*work)(slice);
            const std::lock_guard guard(lock);
            if (++done == count)
                allDone.notify_all();
        }
    }

    void waitForAll()
    {
        std::unique_lock guard(lock);
        allDone.wait(guard, [this] { return done == count; });
    }

    const size_t count;
    const std::function<void(size_t)> *work;
    std::atomic<size_t> next = 0;
    std::mutex lock;
    std::condition_variable allDone;
    size_t done = 0;
};

} // namespace

void runSlicesInParallel(size_t count, const std::function<void(size_t)> &work, QThreadPool *pool)
{
    if (count == 0)
        return;
    auto run = std::make_shared<SliceRun>(count, work);
    const auto threads = static_cast<size_t>(std::max(pool->maxThreadCount(), 1));
    for (size_t helper = 1; helper < std::min(count, threads); ++helper)
        pool->start([run] { run->takePart(); });
    run->takePart();
    run->waitForAll();
}

std::vector<JsonArraySlice> sliceJsonArray(const JsonView &array, size_t slices)
{
    const size_t size = array.size();
    slices = std::clamp<size_t>(slices, 1, std::max<size_t>(size, 1));
    std::vector<JsonArraySlice> parts;
    if (size == 0)
        return parts;
    parts.reserve(slices);
    const JsonView::ArrayRange elements = array.arrayElements();
    auto at = elements.begin();
    for (size_t slice = 0; slice < slices; ++slice) {
        const size_t count = size * (slice + 1) / slices - size * slice / slices;
        auto end = at;
        if (slice + 1 == slices) {
            // The size saturates for huge arrays; the last slice runs to the true end.
            end = elements.end();
        } else {
            for (size_t i = 0; i < count; ++i)
                ++end;
        }
        parts.push_back(JsonArraySlice{at, end, count});
        at = end;
    }
    return parts;
}

size_t arrayTextPieces(size_t bytes, const QThreadPool *pool)
{
    const auto threads = static_cast<size_t>(std::max(pool->maxThreadCount(), 1));
    return std::clamp<size_t>(bytes / smallestPiece, 1, threads * slicesPerThread);
}

namespace detail {

void noteFailedSlice(std::atomic<size_t> &firstFailed, size_t slice)
{
    size_t failed = firstFailed.load(std::memory_order_relaxed);
    while (slice < failed && !firstFailed.compare_exchange_weak(failed, slice)) { }
}

std::optional<JsonDocument> parseArrayPiece(const JsonArrayPieces &pieces, size_t index)
{
    try {
        JsonDocument document = JsonDocument::parse(pieces.piece(index), pieces.readableAfter(index));
        const JsonView root = document.root();
        if (!root.isArray() || root.size() == 0)
            return std::nullopt;
        return document;
    } catch (const JsonDecodingError &) {
        return std::nullopt;
    }
}

} // namespace detail

size_t rowDecodeSlices(size_t rows, const QThreadPool *pool)
{
    const auto threads = static_cast<size_t>(std::max(pool->maxThreadCount(), 1));
    return std::clamp<size_t>(rows / smallestSlice, 1, threads * slicesPerThread);
}

} // namespace zelvor::backend
