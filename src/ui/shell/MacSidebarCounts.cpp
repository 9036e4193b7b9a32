/*
 * Computes the sidebar's badge numbers for one user from one TaskStoreSnapshot and publishes them
 * as a map from surface to count. update fills a fresh map and hands it to publish, which replaces
 * the old map, bumps the revision and emits countsChanged; clear publishes an empty map. Surfaces
 * whose feed is not ready get no entry and so read as 0 through count. The static helpers give
 * per-project overdue counts and group sums for the section headers.
 */
#include "ui/shell/MacSidebarCounts.h"

#include "models/ThisWeekTaskBucket.h"
#include "platform/foundation/CalendarContext.h"
#include "services/domain/MembershipRules.h"
#include "services/session/PipelineBoardScope.h"
#include "services/workspace/CheckInRepository.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QSet>

namespace {

template <typename Rule>
int countTasks(const StoreList<TaskItem> &tasks, Rule rule)
{
    // Counts the tasks for which rule returns true.
    int count = 0;
    for (const TaskItem &task : tasks) {
        if (rule(task))
            ++count;
    }
    return count;
}

bool isOverdue(const TaskItem &task, Timestamp startOfToday, const CalendarContext &calendar)
{
    // A task is overdue when its due date's day starts before today's: due yesterday at 23:00 is
    // overdue, due today at 00:01 is not, and a task with no due date never is.
    return task.dueDate && calendar.startOfDay(*task.dueDate) < startOfToday;
}

int pipelineCount(const TaskStoreSnapshot &snapshot, const QUuid &userId)
{
    QList<PipelineBoardScope::ProjectRecord> records;
    for (const Project &project : snapshot.projects)
        records.append(PipelineBoardScope::ProjectRecord::from(project));
    // Counts open tasks in the team board's projects that this user has ranked; the sets count
    // each task once, even when it has several ranks.
    const QSet<QUuid> boardProjects = PipelineBoardScope::teamProjectIDs(records, snapshot.orgName);
    QSet<QUuid> openBoardTasks;
    for (const TaskItem &task : snapshot.activeTasks) {
        if (!task.isCompleted.value_or(false) && boardProjects.contains(task.projectId))
            openBoardTasks.insert(task.id);
    }
    QSet<QUuid> rankedTasks;
    for (const TaskPipelineRank &rank : snapshot.pipelineRanks) {
        if (rank.userId == userId && openBoardTasks.contains(rank.taskId))
            rankedTasks.insert(rank.taskId);
    }
    return int(rankedTasks.size());
}

int trackersNeedingAttention(const TaskStoreSnapshot &snapshot, const QUuid &userId, Timestamp now,
                             const CalendarContext &calendar)
{
    int count = 0;
    // Counts the user's team trackers for which TrackerCycleRules reports that attention is needed
    // at now.
    for (const CycleTracker &tracker :
         TrackersViewModel::teamTrackers(snapshot.cycleTrackers, snapshot.projects, userId, snapshot.orgName)) {
        if (TrackerCycleRules::attention(tracker, now, calendar).needsAttention())
            ++count;
    }
    return count;
}

} // namespace

MacSidebarCounts::MacSidebarCounts(QObject *parent) : QObject(parent)
{
}

int MacSidebarCounts::count(const QString &surfaceId) const
{
    const std::optional<MacSurface> surface = MacSurface::fromId(surfaceId);
    // An id that doesn't parse, or a surface with no entry, reads as 0.
    return surface ? m_counts.value(*surface, 0) : 0;
}

void MacSidebarCounts::update(const TaskStoreSnapshot &snapshot, const QUuid &userId, Timestamp now,
                              const CalendarContext &calendar)
{
    // A snapshot that isn't ready leaves the previous counts and the revision untouched.
    if (!snapshot.isReady)
        return;
    using Kind = MacSurface::Kind;
    const StoreList<TaskItem> &active = snapshot.activeTasks;
    const Timestamp startOfToday = calendar.startOfDay(now);
    // Tasks created before this cut-off, seven days before now, count as stale; should addDays
    // give nothing, the cut-off falls back to now.
    const Timestamp staleCutOff = calendar.addDays(now, -7).value_or(now);

    Counts counts;
    // My Home counts only the personal tasks not yet completed, and only once those are loaded.
    if (snapshot.personalTasksReady) {
        counts.insert(Kind::myHome, countTasks(snapshot.personalActiveTasks, [](const TaskItem &task) {
                          return !task.isCompleted.value_or(false);
                      }));
    }
    if (snapshot.feedsReady) {
        // A check-in counts when its local date string equals today's date in the calendar's time
        // zone.
        const QString today = CheckInRepository::localCalendarDate(now, calendar.timeZone());
        int checkIns = 0;
        for (const CheckIn &checkIn : snapshot.checkIns) {
            if (checkIn.localCalendarDate == today)
                ++checkIns;
        }
        counts.insert(Kind::checkIns, checkIns);
        counts.insert(Kind::statusUpdates, unreadStatusUpdateCount(snapshot));
        counts.insert(Kind::trackers, trackersNeedingAttention(snapshot, userId, now, calendar));
    }
    // Tasks counts every active task with no completion check, unlike My Home.
    counts.insert(Kind::tasks, int(active.size()));
    counts.insert(Kind::pipeline, pipelineCount(snapshot, userId));
    counts.insert(Kind::assigned, countTasks(active, [&](const TaskItem &task) {
                      return task.assigneeIds && task.assigneeIds->contains(userId);
                  }));
    // A task with no assignee list and a task with an empty list both count as unassigned.
    counts.insert(Kind::unassigned, countTasks(active, [](const TaskItem &task) {
                      return !task.assigneeIds || task.assigneeIds->isEmpty();
                  }));
    counts.insert(Kind::thisWeek, countTasks(active, [&](const TaskItem &task) {
                      // This Week counts each task that ThisWeekTaskBucket places in any bucket.
                      return ThisWeekTaskBucket::bucket(task.dueDate, task.isCompleted, task.completedAt, now, calendar)
                          .has_value();
                  }));
    counts.insert(Kind::overdue,
                  countTasks(active, [&](const TaskItem &task) { return isOverdue(task, startOfToday, calendar); }));
    counts.insert(Kind::important,
                  countTasks(active, [](const TaskItem &task) { return task.isPriority.value_or(false); }));
    counts.insert(Kind::stale, countTasks(active, [&](const TaskItem &task) { return task.createdAt < staleCutOff; }));
    publish(std::move(counts));
}

void MacSidebarCounts::clear()
{
    publish({});
}

void MacSidebarCounts::publish(Counts counts)
{
    m_counts = std::move(counts);
    // The revision rises on every publish, even when the counts are the same as before.
    ++m_revision;
    emit countsChanged();
}

int MacSidebarCounts::unreadStatusUpdateCount(const TaskStoreSnapshot &snapshot)
{
    // Only tasks in non-archived team projects can count as unread.
    QSet<QUuid> teamProjects;
    for (const Project &project : snapshot.projects) {
        if (!project.isArchived.value_or(false) && isTeamProject(project))
            teamProjects.insert(project.id);
    }
    // The first view of a task decides.
    QHash<QUuid, Timestamp> lastRead;
    for (const TaskView &view : snapshot.taskViews) {
        if (!lastRead.contains(view.taskId))
            lastRead.insert(view.taskId, view.lastReadAt);
    }
    // A task counts when it has a latest update and was either never read or last read before that
    // update; an update at 10:00 with a read at 09:00 counts, a read at 10:30 does not.
    return countTasks(snapshot.activeTasks, [&](const TaskItem &task) {
        if (!teamProjects.contains(task.projectId))
            return false;
        const auto update = snapshot.latestUpdateByTask.constFind(task.id);
        if (update == snapshot.latestUpdateByTask.cend())
            return false;
        const auto read = lastRead.constFind(task.id);
        return read == lastRead.cend() || *read < *update;
    });
}

QHash<QUuid, int> MacSidebarCounts::overdueCountsByProject(const TaskStoreSnapshot &snapshot, Timestamp now,
                                                           const CalendarContext &calendar)
{
    QHash<QUuid, int> counts;
    // A snapshot that isn't ready gives an empty map, and projects with no overdue task get no
    // key.
    if (!snapshot.isReady)
        return counts;
    const Timestamp startOfToday = calendar.startOfDay(now);
    for (const TaskItem &task : snapshot.activeTasks) {
        if (isOverdue(task, startOfToday, calendar))
            ++counts[task.projectId];
    }
    return counts;
}

int MacSidebarCounts::groupTotal(const QList<Project> &projects, const QHash<QUuid, int> &countsByProject)
{
    int total = 0;
    // A project missing from the map adds 0.
    for (const Project &project : projects)
        total += countsByProject.value(project.id, 0);
    return total;
}

#include "moc_MacSidebarCounts.cpp"
