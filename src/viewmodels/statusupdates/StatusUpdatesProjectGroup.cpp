#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"

#include "platform/foundation/CalendarWallTime.h"

#include <algorithm>

const QList<TaskItem> &StatusUpdatesProjectGroup::bucket(MacUpdatesBucket which) const
{
    switch (which) {
    case MacUpdatesBucket::today:
        return today;
    case MacUpdatesBucket::yesterday:
        return yesterday;
    case MacUpdatesBucket::thisWeek:
        return thisWeek;
    case MacUpdatesBucket::older:
        break;
    }
    return older;
}

QList<TaskItem> &StatusUpdatesProjectGroup::bucket(MacUpdatesBucket which)
{
    return const_cast<QList<TaskItem> &>(std::as_const(*this).bucket(which));
}

int StatusUpdatesProjectGroup::taskCount() const
{
    return static_cast<int>(today.size() + yesterday.size() + thisWeek.size() + older.size());
}

QList<QUuid> StatusUpdatesProjectGroup::taskIds() const
{
    QList<QUuid> ids;
    for (MacUpdatesBucket which : allUpdatesBuckets) {
        for (const TaskItem &task : bucket(which))
            ids.append(task.id);
    }
    return ids;
}

bool StatusUpdatesProjectGroup::contains(const QUuid &taskId) const
{
    return taskIds().contains(taskId);
}

namespace {

// The instant the day begins: midnight, or the first instant after a clock change that skips it.
Timestamp dayStart(const CalendarContext &calendar, QDate day)
{
    return CalendarWallTime::wallTime(calendar, day, QTime(0, 0)).value_or(calendar.startOfDay(day));
}

} // namespace

StatusUpdatesProjectGroup::Bounds StatusUpdatesProjectGroup::Bounds::at(Timestamp now, const CalendarContext &calendar)
{
    const QDate today = calendar.day(now);
    // Each boundary is the start of its own day, not 24 hours before the next: a day may be 23 or
    // 25 hours long, and one that starts at 01:00 has no midnight to count back to.
    Bounds bounds;
    bounds.startOfToday = dayStart(calendar, today);
    bounds.startOfTomorrow = dayStart(calendar, today.addDays(1));
    bounds.startOfYesterday = dayStart(calendar, today.addDays(-1));
    bounds.weekBoundary =
        CalendarWallTime::wallTime(calendar, today.addDays(-7), calendar.localDateTime(now).time()).value_or(now);
    return bounds;
}

MacUpdatesBucket StatusUpdatesProjectGroup::Bounds::bucketOf(Timestamp update) const
{
    if (update >= startOfToday && update < startOfTomorrow)
        return MacUpdatesBucket::today;
    if (update >= startOfYesterday && update < startOfToday)
        return MacUpdatesBucket::yesterday;
    return update >= weekBoundary ? MacUpdatesBucket::thisWeek : MacUpdatesBucket::older;
}

MacUpdatesBucket StatusUpdatesProjectGroup::bucketOf(Timestamp update, Timestamp now, const CalendarContext &calendar)
{
    return Bounds::at(now, calendar).bucketOf(update);
}

StatusUpdatesProjectGroup StatusUpdatesProjectGroup::bucketed(const Project &project, const QList<Entry> &entries,
                                                              Timestamp now, const CalendarContext &calendar)
{
    return bucketed(project, entries, Bounds::at(now, calendar));
}

StatusUpdatesProjectGroup StatusUpdatesProjectGroup::bucketed(const Project &project, const QList<Entry> &entries,
                                                              const Bounds &bounds)
{
    QList<Entry> byBucket[4];
    for (const Entry &entry : entries)
        byBucket[static_cast<int>(bounds.bucketOf(entry.latestUpdate))].append(entry);
    StatusUpdatesProjectGroup group;
    group.project = project;
    for (MacUpdatesBucket which : allUpdatesBuckets) {
        QList<Entry> &list = byBucket[static_cast<int>(which)];
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry &a, const Entry &b) { return a.latestUpdate > b.latestUpdate; });
        for (const Entry &entry : list)
            group.bucket(which).append(entry.task);
    }
    return group;
}

std::optional<StatusUpdatesProjectGroup> StatusUpdatesProjectGroup::removingTask(const QUuid &taskId) const
{
    StatusUpdatesProjectGroup edited = *this;
    for (MacUpdatesBucket which : allUpdatesBuckets)
        edited.bucket(which).removeIf([&](const TaskItem &task) { return task.id == taskId; });
    if (edited.taskCount() == 0)
        return std::nullopt;
    return edited;
}
