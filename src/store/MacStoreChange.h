#pragma once

#include <QtCore/QSet>
#include <QtCore/QUuid>

// What one revision of the workspace store changed, so a page updates the rows named here and
// leaves the rest alone. `everything` stands for changes that cannot be named by key (a load,
// a start from the disk cache, a reset, a lost access, a failure): pages read the store afresh.
// `taskIds` are the tasks upserted, removed or marked in any of the store's lists (open,
// focus, personal, completed, pipeline); `projectIds` the project rows changed; `otherRows`
// says that rows of neither kind changed (feeds, comments, pipeline ranks, settings);
// `activityIds` the activity rows that realtime placed in or took out of the activity feed
// (`otherRows` is set with them).
struct MacStoreChange {
    bool everything = false;
    QSet<QUuid> taskIds;
    QSet<QUuid> projectIds;
    bool otherRows = false;
    QSet<QUuid> activityIds;

    static MacStoreChange all()
    {
        MacStoreChange change;
        change.everything = true;
        return change;
    }
    static MacStoreChange ofTasks(QSet<QUuid> ids)
    {
        MacStoreChange change;
        change.taskIds = std::move(ids);
        return change;
    }
    static MacStoreChange ofProjects(QSet<QUuid> ids)
    {
        MacStoreChange change;
        change.projectIds = std::move(ids);
        return change;
    }
    static MacStoreChange ofOtherRows()
    {
        MacStoreChange change;
        change.otherRows = true;
        return change;
    }
    static MacStoreChange ofActivity(const QUuid &rowId)
    {
        MacStoreChange change = ofOtherRows();
        change.activityIds = {rowId};
        return change;
    }

    friend bool operator==(const MacStoreChange &, const MacStoreChange &) = default;
};
