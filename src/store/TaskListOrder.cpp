/*
 * Implements the three strict comparators the store sorts its task lists by. focus adds an
 * open-first key on top of openTask, and completion uses its own keys. Each order ends on the id
 * text, as the last key.
 */
#include "store/TaskListOrder.h"

#include "platform/foundation/UuidText.h"

#include <limits>

namespace {

// Used for a missing position, so unpositioned tasks sort after every positioned one; two missing
// positions compare equal and fall through to creation time.
constexpr double absentPosition = std::numeric_limits<double>::max();

} // namespace

bool TaskListOrder::openTask(const TaskItem &a, const TaskItem &b)
{
    const double positionA = a.position.value_or(absentPosition);
    const double positionB = b.position.value_or(absentPosition);
    if (positionA != positionB)
        return positionA < positionB;
    if (a.createdAt != b.createdAt)
        return a.createdAt < b.createdAt;
    return UuidText::compare(a.id, b.id) < 0;
}

bool TaskListOrder::focus(const TaskItem &a, const TaskItem &b)
{
    // Only when exactly one task is open: a open and b done returns true, a done and b open
    // returns false.
    if (a.isOpen() != b.isOpen())
        return a.isOpen();
    return openTask(a, b);
}

bool TaskListOrder::completion(const TaskItem &a, const TaskItem &b)
{
    // A task without completedAt gets the smallest qint64, so under the descending test below it
    // sorts after every completed task; for example, 100 > min puts the completed task first.
    const qint64 distantPast = std::numeric_limits<qint64>::min();
    const qint64 completedA = a.completedAt ? a.completedAt->micros() : distantPast;
    const qint64 completedB = b.completedAt ? b.completedAt->micros() : distantPast;
    if (completedA != completedB)
        return completedA > completedB;
    // Arguments swapped, so id text runs descending like the time key.
    return UuidText::compare(b.id, a.id) < 0;
}
