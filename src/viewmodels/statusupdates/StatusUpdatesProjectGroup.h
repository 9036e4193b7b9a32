#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/statusupdates/MacUpdatesBucket.h"

#include <QtCore/QList>

#include <optional>

// One project of the Status Updates page: its tasks with an update the viewer has not read, in
// the four day buckets of their newest update, newest first in each. Never empty; a task stands
// in one bucket only.
struct StatusUpdatesProjectGroup {
    // A listed task with the time of its newest update.
    struct Entry {
        TaskItem task;
        Timestamp latestUpdate;
    };
    // The instants that divide the buckets at one moment; each asks the zone once, so a list of
    // any length is bucketed with four look-ups.
    struct Bounds {
        Timestamp startOfToday;
        Timestamp startOfTomorrow;
        Timestamp startOfYesterday;
        Timestamp weekBoundary;

        static Bounds at(Timestamp now, const CalendarContext &calendar);
        MacUpdatesBucket bucketOf(Timestamp update) const;
    };

    Project project;
    QList<TaskItem> today;
    QList<TaskItem> yesterday;
    QList<TaskItem> thisWeek;
    QList<TaskItem> older;

    const QList<TaskItem> &bucket(MacUpdatesBucket bucket) const;
    QList<TaskItem> &bucket(MacUpdatesBucket bucket);
    int taskCount() const;
    QList<QUuid> taskIds() const;
    bool contains(const QUuid &taskId) const;

    // The group of `entries` (of `project`, in the given order) at `now`: each goes to the bucket
    // of its update's calendar day, each bucket sorted newest first, equal times in entry order.
    static StatusUpdatesProjectGroup bucketed(const Project &project, const QList<Entry> &entries, Timestamp now,
                                              const CalendarContext &calendar);
    static StatusUpdatesProjectGroup bucketed(const Project &project, const QList<Entry> &entries,
                                              const Bounds &bounds);
    // The bucket of an update at `now`: the calendar day of now, the day before, from the same
    // clock time seven days before now, or older. Day starts follow the zone's clock changes.
    static MacUpdatesBucket bucketOf(Timestamp update, Timestamp now, const CalendarContext &calendar);
    // The group without the task; nothing when no task is left.
    std::optional<StatusUpdatesProjectGroup> removingTask(const QUuid &taskId) const;

    friend bool operator==(const StatusUpdatesProjectGroup &, const StatusUpdatesProjectGroup &) = default;
};

inline constexpr MacUpdatesBucket allUpdatesBuckets[] = {MacUpdatesBucket::today, MacUpdatesBucket::yesterday,
                                                         MacUpdatesBucket::thisWeek, MacUpdatesBucket::older};
