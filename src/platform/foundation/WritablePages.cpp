#include "platform/foundation/WritablePages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Smaller ranges are a few faults at most: not worth a system call.
constexpr size_t smallestPopulated = 64 * 1024;

} // namespace

void populateWritablePages(void *begin, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (bytes < smallestPopulated)
        return;
    static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // Only pages wholly inside the range: the bytes around it may belong to someone else.
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}
