#include "viewmodels/statusupdates/StatusUpdatesRevision.h"

#include <QtCore/QHash>

namespace {

// Where a task is listed, if anywhere.
struct StatusUpdatesListedPlace {
    qsizetype group = -1;
    QUuid projectId;
    MacUpdatesBucket bucket = MacUpdatesBucket::today;
    qsizetype index = -1;
};

StatusUpdatesListedPlace statusUpdatesPlaceOf(const QList<StatusUpdatesProjectGroup> &groups, const QUuid &taskId)
{
    for (qsizetype g = 0; g < groups.size(); ++g) {
        for (MacUpdatesBucket which : allUpdatesBuckets) {
            const QList<TaskItem> &tasks = groups[g].bucket(which);
            for (qsizetype i = 0; i < tasks.size(); ++i) {
                if (tasks[i].id == taskId)
                    return {g, groups[g].project.id, which, i};
            }
        }
    }
    return {};
}

// The first reading of the task wins, as in a full regroup.
std::optional<Timestamp> statusUpdatesLastRead(const QList<TaskView> &views, const QUuid &taskId)
{
    for (const TaskView &view : views) {
        if (view.taskId == taskId)
            return view.lastReadAt;
    }
    return std::nullopt;
}

// A named task as a full regroup would list it, or without a row when it would not.
struct StatusUpdatesWanted {
    QUuid id;
    const TaskItem *row = nullptr;
    Timestamp latestUpdate;
};

} // namespace

std::optional<StatusUpdatesRevision::Outcome>
StatusUpdatesRevision::applyNamed(QList<StatusUpdatesProjectGroup> &groups, const TaskStoreSnapshot &snapshot,
                                  const QList<Project> &shownProjects, const QSet<QUuid> &taskIds,
                                  const StatusUpdatesProjectGroup::Bounds &bounds)
{
    QHash<QUuid, int> rankOfProject;
    for (int i = 0; i < shownProjects.size(); ++i)
        rankOfProject.insert(shownProjects[i].id, i);

    // Everything is looked up before the groups change, so a refusal leaves them as they were.
    QList<StatusUpdatesWanted> wanted;
    wanted.reserve(taskIds.size());
    for (const QUuid &id : taskIds) {
        StatusUpdatesWanted entry{id, nullptr, {}};
        int copies = 0;
        snapshot.activeTasks.forEachWithKey(id, [&](const TaskItem &task) {
            entry.row = &task;
            ++copies;
        });
        // A task held twice is listed twice by a full regroup; leave that case to it.
        if (copies > 1)
            return std::nullopt;
        const auto latest = snapshot.latestUpdateByTask.constFind(id);
        if (entry.row && rankOfProject.contains(entry.row->projectId) && latest != snapshot.latestUpdateByTask.cend()) {
            const std::optional<Timestamp> read = statusUpdatesLastRead(snapshot.taskViews, id);
            entry.latestUpdate = *latest;
            // Read at or after the newest update: seen, not listed.
            if (read && *read >= *latest)
                entry.row = nullptr;
        } else {
            entry.row = nullptr;
        }
        wanted.append(entry);
    }

    const auto latestOf = [&](const QUuid &id) { return snapshot.latestUpdateByTask.value(id); };
    Outcome outcome;
    for (const StatusUpdatesWanted &entry : wanted) {
        const StatusUpdatesListedPlace before = statusUpdatesPlaceOf(groups, entry.id);
        if (before.group >= 0)
            groups[before.group].bucket(before.bucket).removeAt(before.index);
        if (!entry.row) {
            outcome.moved = outcome.moved || before.group >= 0;
            continue;
        }
        const QUuid projectId = entry.row->projectId;
        const int rank = rankOfProject.value(projectId);
        qsizetype g = 0;
        while (g < groups.size() && rankOfProject.value(groups[g].project.id) < rank)
            ++g;
        if (g == groups.size() || groups[g].project.id != projectId) {
            StatusUpdatesProjectGroup group;
            group.project = shownProjects[rank];
            groups.insert(g, group);
        }
        const MacUpdatesBucket which = bounds.bucketOf(entry.latestUpdate);
        QList<TaskItem> &tasks = groups[g].bucket(which);
        // Newest update first; equal times in the order of the open list.
        std::optional<qsizetype> wantedIndex;
        const auto comesBefore = [&](const TaskItem &listed) {
            const Timestamp listedUpdate = latestOf(listed.id);
            if (listedUpdate != entry.latestUpdate)
                return listedUpdate > entry.latestUpdate;
            if (!wantedIndex)
                wantedIndex = snapshot.activeTasks.indexOfKey(entry.id);
            return snapshot.activeTasks.indexOfKey(listed.id) < *wantedIndex;
        };
        qsizetype at = 0;
        qsizetype count = tasks.size();
        while (count > 0) {
            const qsizetype step = count / 2;
            if (comesBefore(tasks[at + step])) {
                at += step + 1;
                count -= step + 1;
            } else {
                count = step;
            }
        }
        tasks.insert(at, *entry.row);
        if (before.group >= 0 && before.projectId == projectId && before.bucket == which && before.index == at)
            outcome.listedInPlace.append(entry.id);
        else
            outcome.moved = true;
    }
    groups.removeIf([](const StatusUpdatesProjectGroup &group) { return group.taskCount() == 0; });
    return outcome;
}

bool StatusUpdatesRevision::anyLeavesThisWeek(const QList<StatusUpdatesProjectGroup> &groups,
                                              const QHash<QUuid, Timestamp> &latestUpdateByTask, Timestamp weekBoundary)
{
    for (const StatusUpdatesProjectGroup &group : groups) {
        if (!group.thisWeek.isEmpty() && latestUpdateByTask.value(group.thisWeek.last().id) < weekBoundary)
            return true;
    }
    return false;
}
