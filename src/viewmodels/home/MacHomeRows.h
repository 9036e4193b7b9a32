#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "store/TaskStoreSnapshot.h"
#include "viewmodels/home/MacHomeProjectRow.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What My Home lists for one user, built from the workspace store's snapshot: the trackers of
// the user's live personal projects rolled to the current period, the open and completed tasks
// of the personal bucket, and the other personal projects with their open tasks, each list in
// the page's order.
struct MacHomeRows {
    static inline const QString bucketName = QStringLiteral("__personal__");

    QList<CycleTracker> trackers;
    QList<TaskItem> personalTasks;
    QList<TaskItem> completedTasks;
    bool completedIsKnown = false;
    QList<MacHomeProjectRow> projectRows;
    bool hasPersonalProjects = false;
    std::optional<Project> personalBucket;

    friend bool operator==(const MacHomeRows &, const MacHomeRows &) = default;

    // The rows for `user` from a snapshot that is ready with its personal tasks. What the
    // snapshot does not tell yet stays as `previous` had it: the trackers until the feeds are
    // read, the bucket's completed tasks until they are fetched.
    static MacHomeRows build(const TaskStoreSnapshot &snapshot, const QUuid &user, Timestamp now,
                             const CalendarContext &calendar, const MacHomeRows &previous);

    // A personal project, or one named after the bucket.
    static bool isPersonal(const Project &project);
    // Only the first member owns a project; membership further down the list does not count.
    static bool isOwnedBy(const Project &project, const QUuid &user);
    static bool isLive(const Project &project);

    template <typename Tasks>
    static int openTaskCount(const Tasks &tasks)
    {
        int count = 0;
        for (const TaskItem &task : tasks)
            count += task.isOpen() ? 1 : 0;
        return count;
    }
    // The open tasks under their project id, each group in input order. The pointers are into
    // `tasks`, which must outlive the grouping.
    template <typename Tasks>
    static QHash<QUuid, QList<const TaskItem *>> groupTasksByProject(const Tasks &tasks)
    {
        QHash<QUuid, QList<const TaskItem *>> groups;
        for (const TaskItem &task : tasks) {
            if (task.isOpen())
                groups[task.projectId].append(&task);
        }
        return groups;
    }
    static MacHomeProjectRow makeProjectRow(const Project &project,
                                            const QHash<QUuid, QList<const TaskItem *>> &grouping);
    // The tracker as My Home shows it: moved into the next period when its period ended with the
    // target met, at most one period on; nothing is written.
    static CycleTracker rolledTracker(const CycleTracker &tracker, Timestamp now, const CalendarContext &calendar);
};
