/*
 * Builds lanes from flat task, rank and mark rows. lanes() indexes the tasks by id once and calls
 * laneOf() for each member in member order, while lane() indexes only the tasks that one member
 * ranks. laneOf() keeps the member's ranks of known open tasks in rankOrder, splits them by
 * whether that member has a mark on the same task that outlives workingAsOf, and puts the member's
 * other open assigned tasks in a pool sorted by due date, then title. The other functions order
 * members, filter marks, find a task's places and diff task lists.
 */
#include "viewmodels/pipeline/PipelineLanes.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace PipelineLanes {

namespace {

QCollator caseInsensitive(const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void sortPool(QList<TaskItem> &pool, const QCollator &collator)
{
    // Dated tasks come first, earliest first, and undated ones last; equal dates, or both undated,
    // fall back to the title, and stable_sort keeps input order for equal titles.
    std::stable_sort(pool.begin(), pool.end(), [&](const TaskItem &a, const TaskItem &b) {
        if (a.dueDate != b.dueDate) {
            if (!a.dueDate || !b.dueDate)
                return a.dueDate.has_value();
            return *a.dueDate < *b.dueDate;
        }
        return collator.compare(a.title, b.title) < 0;
    });
}

bool isOpen(const TaskItem &task)
{
    // A missing completion flag counts as open.
    return !task.isCompleted.value_or(false);
}

PersonPipeline laneOf(const Profile &member, const Rows &rows, const QHash<QUuid, const TaskItem *> &tasksById,
                      const QCollator &collator)
{
    PersonPipeline lane{member, {}, {}, {}, {}};
    QList<TaskPipelineRank> memberRanks;
    for (const TaskPipelineRank &rank : rows.ranks) {
        const auto task = tasksById.constFind(rank.taskId);
        // Ranks on tasks absent from the index or completed are left out of the lane.
        if (rank.userId == member.id && task != tasksById.cend() && isOpen(**task))
            memberRanks.append(rank);
    }
    std::stable_sort(memberRanks.begin(), memberRanks.end(), rankOrder);

    QSet<QUuid> working;
    for (const TaskPipelineWorking &row : rows.workingRows) {
        // Strictly later: a mark ending exactly at workingAsOf no longer counts. Marks on tasks
        // the member does not rank are never consulted.
        if (row.userId == member.id && row.workingUntil > rows.workingAsOf)
            working.insert(row.taskId);
    }
    QSet<QUuid> rankedIds;
    for (const TaskPipelineRank &rank : memberRanks) {
        // This lookup cannot miss, because memberRanks only holds ranks whose task was found.
        PipelineEntry entry{rank, **tasksById.constFind(rank.taskId)};
        rankedIds.insert(rank.taskId);
        (working.contains(rank.taskId) ? lane.working : lane.upNext).append(entry);
        lane.ranked.append(std::move(entry));
    }
    // The pool takes only open assigned tasks that this member has not ranked among the open tasks
    // kept above.
    for (const TaskItem &task : rows.tasks) {
        if (isOpen(task) && task.assigneeIds.value_or(QList<QUuid>{}).contains(member.id)
            && !rankedIds.contains(task.id))
            lane.pool.append(task);
    }
    sortPool(lane.pool, collator);
    return lane;
}

} // namespace

bool rankOrder(const TaskPipelineRank &a, const TaskPipelineRank &b)
{
    if (a.position != b.position)
        return a.position < b.position;
    // Equal positions fall back to the id text, so the order comes out the same on every build.
    return UuidText::compare(a.taskId, b.taskId) < 0;
}

QList<PersonPipeline> lanes(const Rows &rows, const QLocale &locale)
{
    QList<PersonPipeline> result;
    // No members means no lanes, and the task index is never built.
    if (rows.members.isEmpty())
        return result;
    QHash<QUuid, const TaskItem *> tasksById;
    for (const TaskItem &task : rows.tasks) {
        // Only the first copy of a repeated id is indexed.
        if (!tasksById.contains(task.id))
            tasksById.insert(task.id, &task);
    }
    const QCollator collator = caseInsensitive(locale);
    for (const Profile &member : rows.members)
        result.append(laneOf(member, rows, tasksById, collator));
    return result;
}

PersonPipeline lane(const Profile &member, const Rows &rows, const QLocale &locale)
{
    // Only the tasks this member ranks are looked up, each by its first copy as lanes() does.
    QHash<QUuid, const TaskItem *> tasksById;
    for (const TaskPipelineRank &rank : rows.ranks) {
        if (rank.userId == member.id)
            tasksById.insert(rank.taskId, nullptr);
    }
    if (!tasksById.isEmpty()) {
        for (const TaskItem &task : rows.tasks) {
            const auto found = tasksById.find(task.id);
            // Only the first copy fills a key, matching lanes().
            if (found != tasksById.end() && !*found)
                *found = &task;
        }
        // Ranked ids with no task are dropped, so laneOf() skips their ranks as lanes() would.
        tasksById.removeIf([](const auto &entry) { return entry.value() == nullptr; });
    }
    return laneOf(member, rows, tasksById, caseInsensitive(locale));
}

QList<QPair<Profile, int>> placements(const QList<PersonPipeline> &lanes, const QUuid &taskId)
{
    QList<QPair<Profile, int>> result;
    for (const PersonPipeline &lane : lanes) {
        // At most one entry per lane, since the first match breaks out; e.g. the third ranked card
        // gives place 3, from k = 2 plus one.
        for (qsizetype k = 0; k < lane.ranked.size(); ++k) {
            if (lane.ranked[k].task.id == taskId) {
                result.append({lane.person, int(k + 1)});
                break;
            }
        }
    }
    return result;
}

QList<Profile> orderedMembers(const QList<Profile> &directoryMembers, const std::optional<QUuid> &viewerId,
                              const QLocale &locale)
{
    QList<Profile> viewer;
    QList<Profile> others;
    for (const Profile &profile : directoryMembers) {
        if (profile.status == Profile::Status::expired)
            continue;
        (viewerId && profile.id == *viewerId ? viewer : others).append(profile);
    }
    const QCollator collator = caseInsensitive(locale);
    std::stable_sort(others.begin(), others.end(), [&](const Profile &a, const Profile &b) {
        // Missing names compare as empty text; stable_sort keeps directory order among equal
        // names.
        return collator.compare(a.name.value_or(QString()), b.name.value_or(QString())) < 0;
    });
    // Profiles matching the viewer id lead in directory order; with no viewer id, or none
    // matching, the list is just the sorted others.
    return viewer + others;
}

QList<TaskPipelineWorking> countedWorkingRows(const QList<TaskPipelineWorking> &working,
                                              const QList<TaskPipelineRank> &ranks, const QList<TaskItem> &tasks)
{
    // Only the marked pairs are looked up.
    QSet<QPair<QUuid, QUuid>> wanted;
    for (const TaskPipelineWorking &row : working)
        wanted.insert({row.taskId, row.userId});
    QSet<QPair<QUuid, QUuid>> ranked;
    QSet<QUuid> held;
    // With no marks nothing is looked up and the result is empty.
    if (!wanted.isEmpty()) {
        for (const TaskPipelineRank &rank : ranks) {
            if (wanted.contains({rank.taskId, rank.userId}))
                ranked.insert({rank.taskId, rank.userId});
        }
        QSet<QUuid> wantedTasks;
        for (const TaskPipelineWorking &row : working)
            wantedTasks.insert(row.taskId);
        // held holds marked tasks present in the task list, whatever their completion.
        for (const TaskItem &task : tasks) {
            if (wantedTasks.contains(task.id))
                held.insert(task.id);
        }
    }
    QList<TaskPipelineWorking> rows;
    for (const TaskPipelineWorking &row : working) {
        // A mark is kept only when its task is present and the same person ranks it; the order of
        // working is kept.
        if (held.contains(row.taskId) && ranked.contains({row.taskId, row.userId}))
            rows.append(row);
    }
    return rows;
}

QSet<QUuid> changedTaskIds(const QList<TaskItem> &before, const QList<TaskItem> &after)
{
    QSet<QUuid> changed;
    // Equal lists give no changes without building the hash.
    if (before == after)
        return changed;
    QHash<QUuid, const TaskItem *> previous;
    previous.reserve(before.size());
    for (const TaskItem &task : before)
        previous.insert(task.id, &task);
    for (const TaskItem &task : after) {
        const auto found = previous.constFind(task.id);
        // New ids and ids whose task differs in any field are changed.
        if (found == previous.cend() || !(**found == task))
            changed.insert(task.id);
        // Every matched id is erased, equal or not, so only ids absent from after remain.
        if (found != previous.cend())
            previous.erase(found);
    }
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        changed.insert(it.key());
    return changed;
}

} // namespace PipelineLanes
