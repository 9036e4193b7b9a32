#pragma once

#include "store/TaskStoreSnapshot.h"
#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// The Status Updates groups brought up to date for the tasks a store revision names, at the
// cost of those tasks rather than of every open task: each named task is taken out of the
// groups and put back where a full regroup would place it, or left out when it is no longer
// unread. The other listed tasks keep their rows.
class StatusUpdatesRevision {
public:
    struct Outcome {
        // A row was added, removed or moved: headings and counts change with it.
        bool moved = false;
        // The named tasks listed where they were; their rows may read differently.
        QList<QUuid> listedInPlace;
    };

    // `shownProjects` are the projects the page lists, in its order. None when the groups cannot
    // be brought up to date by name (a named task held twice in the open list); `groups` is
    // unchanged then.
    static std::optional<Outcome> applyNamed(QList<StatusUpdatesProjectGroup> &groups,
                                             const TaskStoreSnapshot &snapshot, const QList<Project> &shownProjects,
                                             const QSet<QUuid> &taskIds,
                                             const StatusUpdatesProjectGroup::Bounds &bounds);

    // Whether a task listed under "this week" was updated before `weekBoundary`, so that a
    // regroup now would move it to "older". Each bucket lists newest first: its last task tells.
    static bool anyLeavesThisWeek(const QList<StatusUpdatesProjectGroup> &groups,
                                  const QHash<QUuid, Timestamp> &latestUpdateByTask, Timestamp weekBoundary);
};
