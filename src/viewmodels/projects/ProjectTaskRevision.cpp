/*
 * Builds a project page's open and completed task lists from a store snapshot, either whole
 * (activeOf, completedOf) or by patching lists already on screen for a set of named task ids
 * (applyNamed). Open rows follow their position in the snapshot's activeTasks, looked up with
 * indexOfKey; completed rows follow completedOrder. applyNamed first refuses ids held twice, then
 * takes every named row out, puts each back by binary search into lists that are already in
 * full-read order, and finally compares each id's old and new position and values to report which
 * rows changed. The marks shown beside a row are derived separately, and marksChanged compares
 * them key by key.
 */
#include "viewmodels/projects/ProjectTaskRevision.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether a's upper-case text sorts after b's, without making either text: the text spells the
// fields from the most significant digit on, and "0"-"9" sort before "A"-"F" as the values do.
bool idTextGreater(const QUuid &a, const QUuid &b)
{
    if (a.data1 != b.data1)
        return a.data1 > b.data1;
    if (a.data2 != b.data2)
        return a.data2 > b.data2;
    if (a.data3 != b.data3)
        return a.data3 > b.data3;
    // memcmp compares the eight trailing bytes in order as unsigned values, which is the order
    // their text runs from left to right.
    return std::memcmp(a.data4, b.data4, sizeof a.data4) > 0;
}

// index is the row's position in the list before any named row was taken out; takeNamed always
// sets it, so the -1 default never reaches a caller.
struct NamedRow {
    qsizetype index = -1;
    TaskItem task;
};

// Takes the named tasks out of `list`, keeping where each stood and what it held.
QHash<QUuid, NamedRow> takeNamed(QList<TaskItem> &list, const QSet<QUuid> &taskIds)
{
    QHash<QUuid, NamedRow> taken;
    // index advances for every row the predicate sees, named or not, so it records each row's
    // position in the list as it stood before removal.
    qsizetype index = 0;
    list.removeIf([&](const TaskItem &task) {
        const bool named = taskIds.contains(task.id);
        // Only the first copy of an id is recorded, but every copy is removed from the list
        // because the predicate still returns true for it.
        if (named && !taken.contains(task.id))
            taken.insert(task.id, {index, task});
        ++index;
        return named;
    });
    return taken;
}

// How many rows with the key the list holds, and the last one.
template <typename List>
std::pair<int, const TaskItem *> rowsWithKey(const List &list, const QUuid &id)
{
    int copies = 0;
    const TaskItem *row = nullptr;
    list.forEachWithKey(id, [&](const TaskItem &task) {
        row = &task;
        ++copies;
    });
    return {copies, row};
}

// The keys whose values differ between two versions of a hash; nothing to read when they share
// their data.
template <typename Value>
void addChangedMarkKeys(const QHash<QUuid, Value> &before, const QHash<QUuid, Value> &after, QSet<QUuid> &changed)
{
    if (before == after)
        return;
    // The first pass catches keys that are new or hold a different value; the second pass catches
    // keys that are gone. For example, before {A:x, B:y} and after {A:z, C:w} give A, C and B.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto held = before.constFind(it.key());
        if (held == before.cend() || !(*held == it.value()))
            changed.insert(it.key());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            changed.insert(it.key());
    }
}

// Linear scan that returns the first row with the id, or -1 when no row has it.
qsizetype indexOfId(const QList<TaskItem> &list, const QUuid &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return -1;
}

} // namespace

bool ProjectTaskRevision::completedOrder(const TaskItem &a, const TaskItem &b)
{
    // A task with no completion time sorts by when it was created. For example, a task completed
    // at 10 and an uncompleted one created at 12 put the second one first.
    const Timestamp timeA = a.completedAt.value_or(a.createdAt);
    const Timestamp timeB = b.completedAt.value_or(b.createdAt);
    if (timeA != timeB)
        return timeA > timeB;
    // The id tie-break makes the order strict for distinct ids, so stable_sort in completedOf and
    // lower_bound in applyNamed place rows the same way.
    return idTextGreater(a.id, b.id);
}

QList<TaskItem> ProjectTaskRevision::activeOf(const TaskStoreSnapshot &snapshot, const QUuid &projectId)
{
    QList<TaskItem> active;
    for (const TaskItem &task : snapshot.activeTasks) {
        if (task.projectId == projectId)
            active.append(task);
    }
    return active;
}

std::optional<QList<TaskItem>> ProjectTaskRevision::completedOf(const TaskStoreSnapshot &snapshot,
                                                                const QUuid &projectId)
{
    const auto completed = snapshot.completedTasksByProject.constFind(projectId);
    if (completed == snapshot.completedTasksByProject.cend())
        return std::nullopt;
    // stable_sort keeps the store's order for rows that compare equal, which here means the same
    // time and the same id.
    QList<TaskItem> sorted = completed->toList();
    std::stable_sort(sorted.begin(), sorted.end(), &ProjectTaskRevision::completedOrder);
    return sorted;
}

std::optional<QSet<QUuid>> ProjectTaskRevision::applyNamed(Lists &lists, const TaskStoreSnapshot &snapshot,
                                                           const QUuid &projectId, const QSet<QUuid> &taskIds)
{
    QList<TaskItem> &active = lists.active;
    QList<TaskItem> &completed = lists.completed;
    const auto completedHeld = snapshot.completedTasksByProject.constFind(projectId);
    const bool readsCompleted = completedHeld != snapshot.completedTasksByProject.cend();
    // Every id is checked before anything is removed, so returning none at this point leaves both
    // lists as they were.
    for (const QUuid &id : taskIds) {
        if (rowsWithKey(snapshot.activeTasks, id).first > 1
            || (readsCompleted && rowsWithKey(*completedHeld, id).first > 1))
            return std::nullopt;
    }

    // All named rows leave both lists before any row is inserted. The binary searches below
    // therefore only ever run over unnamed rows, which are already in full-read order.
    const QHash<QUuid, NamedRow> wasActive = takeNamed(active, taskIds);
    const QHash<QUuid, NamedRow> wasCompleted =
        readsCompleted ? takeNamed(completed, taskIds) : QHash<QUuid, NamedRow>();

    for (const QUuid &id : taskIds) {
        // A named task the snapshot no longer holds, or one that now belongs to another project,
        // is simply not put back. This is how deletions and moves out of the project reach the
        // list.
        const TaskItem *row = rowsWithKey(snapshot.activeTasks, id).second;
        if (!row || row->projectId != projectId)
            continue;
        const qsizetype place = snapshot.activeTasks.indexOfKey(id);
        bool lost = false;
        // lower_bound assumes the list is sorted by snapshot index. For example, with snapshot
        // order [A,B,C,D], list [A,D] and named C at place 2, the search passes A (0) and stops at
        // D (3), so C goes in at index 1. A probed row with no index (-1) sets lost.
        const auto at = std::lower_bound(active.cbegin(), active.cend(), place, [&](const TaskItem &listed, qsizetype) {
            const qsizetype listedPlace = snapshot.activeTasks.indexOfKey(listed.id);
            lost = lost || listedPlace < 0;
            return listedPlace < place;
        });
        if (lost)
            return std::nullopt;
        // Each insert keeps the list sorted, so the QSet's arbitrary order of ids does not change
        // the result.
        active.insert(at - active.cbegin(), *row);
    }
    if (readsCompleted) {
        for (const QUuid &id : taskIds) {
            const TaskItem *row = rowsWithKey(*completedHeld, id).second;
            if (!row)
                continue;
            // The row goes in before the first listed row that does not sort ahead of it under
            // completedOrder.
            const auto at = std::lower_bound(completed.cbegin(), completed.cend(), *row, &completedOrder);
            completed.insert(at - completed.cbegin(), *row);
        }
    }

    // A row is unchanged when it stands where it stood, in the same list, with the same values.
    const auto sameAsBefore = [](const QHash<QUuid, NamedRow> &before, const QList<TaskItem> &after, const QUuid &id) {
        const auto held = before.constFind(id);
        const qsizetype now = indexOfId(after, id);
        if (held == before.cend())
            return now < 0;
        // Positions are compared after every named row has been put back. A named row pushed down
        // one place by another named row's arrival therefore counts as moved.
        return now == held->index && after[now] == held->task;
    };
    QSet<QUuid> changed;
    for (const QUuid &id : taskIds) {
        // An id is inserted at most once, even when its row changed in both lists.
        if (!sameAsBefore(wasActive, active, id) || (readsCompleted && !sameAsBefore(wasCompleted, completed, id)))
            changed.insert(id);
    }
    return changed;
}

ProjectTaskRevision::Marks ProjectTaskRevision::marksOf(const TaskStoreSnapshot &snapshot, const Marks &earlier)
{
    Marks marks;
    marks.ranks = snapshot.pipelineRanks;
    marks.latestUpdateByTask = snapshot.latestStatusUpdateByTask;
    // When the ranks are equal, the earlier user map is reused rather than rebuilt.
    if (marks.ranks == earlier.ranks) {
        marks.pipelineUsersByTask = earlier.pipelineUsersByTask;
        return marks;
    }
    // Builds a map from task to the set of users whose pipeline ranks it; two ranks from the same
    // user collapse into one entry in the set.
    for (const TaskPipelineRank &rank : marks.ranks)
        marks.pipelineUsersByTask[rank.taskId].insert(rank.userId);
    return marks;
}

QSet<QUuid> ProjectTaskRevision::marksChanged(const Marks &before, const Marks &after)
{
    QSet<QUuid> changed;
    // Pipeline and update differences merge into one set of task ids.
    addChangedMarkKeys(before.pipelineUsersByTask, after.pipelineUsersByTask, changed);
    addChangedMarkKeys(before.latestUpdateByTask, after.latestUpdateByTask, changed);
    return changed;
}
