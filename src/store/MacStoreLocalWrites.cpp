/*
 * Edits a MacWorkspaceState one row at a time, as local writes and realtime events need, while
 * keeping each list's order. Calendar items sort by start, comments and check-ins newest first,
 * tracker steps by position, and cycle trackers by position then name. Most placers first drop any
 * row with the same id, so an update replaces rather than duplicates; a false result means the
 * state was left as it was. The read-mark helpers apply, undo and merge last-read times. The rank
 * helpers keep working marks tied to held ranks and active tasks.
 */
#include "store/MacStoreLocalWrites.h"

#include "store/MacTaskPlacement.h"
#include "store/MacWorkspaceState.h"

#include <QtCore/QCollator>
#include <QtCore/QDateTime>

#include <algorithm>
#include <limits>

// Turns a wire date into milliseconds used only for ordering. A value with a time part is parsed
// as ISO with milliseconds, then as plain ISO. A date-only value is read from its first ten
// characters and pinned to midday in the given zone.
qint64 MacStoreLocalWrites::startOrderKey(const QString &wireDate, const QTimeZone &zone)
{
    if (wireDate.contains(QLatin1Char('T'))) {
        QDateTime parsed = QDateTime::fromString(wireDate, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(wireDate, Qt::ISODate);
        if (parsed.isValid())
            return parsed.toMSecsSinceEpoch();
    } else {
        const QDate day = QDate::fromString(wireDate.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            return QDateTime(day, QTime(12, 0), zone).toMSecsSinceEpoch();
    }
    // Unreadable: treated as now, as the calendar reads it.
    return QDateTime::currentMSecsSinceEpoch();
}

bool MacStoreLocalWrites::placeCalendarItem(MacWorkspaceState &state, const CalendarItem &item, const QTimeZone &zone)
{
    QList<CalendarItem> items = state.calendarItems;
    items.removeIf([&](const CalendarItem &held) { return held.id == item.id; });
    const qint64 start = startOrderKey(item.startDate, zone);
    qsizetype position = items.size();
    // The item goes before the first one that starts strictly later, so items with equal keys keep
    // arrival order and the new one follows them. Keys are recomputed at every comparison, and an
    // unreadable date reads as the current moment each time.
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (startOrderKey(items.at(index).startDate, zone) > start) {
            position = index;
            break;
        }
    }
    items.insert(position, item);
    // The whole list is replaced; this placer always reports a change.
    state.calendarItems = items;
    return true;
}

bool MacStoreLocalWrites::placeComment(MacWorkspaceState &state, const Comment &comment)
{
    // Only projects whose comment list the state already holds receive a comment; no new entry is
    // created here.
    if (!comment.projectId)
        return false;
    const auto held = state.commentsByProject.find(*comment.projectId);
    if (held == state.commentsByProject.end())
        return false;
    // A duplicate id is refused rather than replaced, leaving the held comment as it is.
    for (const Comment &existing : *held) {
        if (existing.id == comment.id)
            return false;
    }
    held->prepend(comment);
    return true;
}

bool MacStoreLocalWrites::placeTrackerStep(MacWorkspaceState &state, const TrackerStep &step)
{
    // Steps are placed only for visible projects, while cycle trackers below need only a known
    // project.
    if (!state.visibleProjectIds.contains(step.projectId))
        return false;
    QList<TrackerStep> steps = state.trackerStepsByProject.value(step.projectId);
    steps.removeIf([&](const TrackerStep &held) { return held.id == step.id; });
    qsizetype position = steps.size();
    for (qsizetype index = 0; index < steps.size(); ++index) {
        // The step goes before the first one with a larger position, so equal positions put it
        // after the existing steps.
        if (steps.at(index).position > step.position) {
            position = index;
            break;
        }
    }
    steps.insert(position, step);
    state.trackerStepsByProject.insert(step.projectId, steps);
    return true;
}

bool MacStoreLocalWrites::removeTrackerStep(MacWorkspaceState &state, const QUuid &stepId)
{
    for (auto it = state.trackerStepsByProject.begin(); it != state.trackerStepsByProject.end(); ++it) {
        // removeIf returns how many rows it removed, so the search stops at the first project that
        // held the step.
        if (it->removeIf([&](const TrackerStep &held) { return held.id == stepId; }) > 0)
            return true;
    }
    return false;
}

bool MacStoreLocalWrites::placeCycleTracker(MacWorkspaceState &state, const CycleTracker &tracker,
                                            const QLocale &locale)
{
    if (!state.knownProjectIds.contains(tracker.projectId))
        return false;
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<CycleTracker> trackers = state.cycleTrackers;
    trackers.removeIf([&](const CycleTracker &held) { return held.id == tracker.id; });
    qsizetype position = trackers.size();
    for (qsizetype index = 0; index < trackers.size(); ++index) {
        const CycleTracker &held = trackers.at(index);
        // Position decides first. Equal positions fall back to a case-insensitive, locale-aware
        // name order: for two trackers at position 3, "beta" goes before "Gamma".
        if (held.position > tracker.position
            || (held.position == tracker.position && collator.compare(held.name, tracker.name) > 0)) {
            position = index;
            break;
        }
    }
    trackers.insert(position, tracker);
    state.cycleTrackers = trackers;
    return true;
}

bool MacStoreLocalWrites::removeCycleTracker(MacWorkspaceState &state, const QUuid &trackerId)
{
    return state.cycleTrackers.removeIf([&](const CycleTracker &held) { return held.id == trackerId; }) > 0;
}

void MacStoreLocalWrites::placeProject(MacWorkspaceState &state, const Project &project, const QUuid &owner)
{
    // An existing project is overwritten in place and keeps its list position; a new one goes to
    // the front.
    const auto held = std::find_if(state.projects.begin(), state.projects.end(),
                                   [&](const Project &candidate) { return candidate.id == project.id; });
    if (held != state.projects.end())
        *held = project;
    else
        state.projects.prepend(project);
    state.classifyProject(project, owner);
}

void MacStoreLocalWrites::forgetProject(MacWorkspaceState &state, const QUuid &projectId)
{
    state.projects.removeIf([&](const Project &project) { return project.id == projectId; });
    state.knownProjectIds.remove(projectId);
    state.visibleProjectIds.remove(projectId);
    state.personalProjectIds.remove(projectId);
    // The project's tasks leave the task lists along with the project row and its ids.
    MacTaskPlacement::removeProjectTasks(state, projectId);
}

void MacStoreLocalWrites::placeCheckIn(MacWorkspaceState &state, const CheckIn &checkIn)
{
    QList<CheckIn> &checkIns = state.checkIns;
    checkIns.removeIf([&](const CheckIn &held) { return held.id == checkIn.id; });
    qsizetype at = 0;
    // This skips every held check-in that is not older than the new one, so it lands after those
    // with the same time. Unlike the other placers, it reports no result.
    while (at < checkIns.size() && !(checkIns[at].createdAt < checkIn.createdAt))
        ++at;
    checkIns.insert(at, checkIn);
}

void MacStoreLocalWrites::markSeen(MacWorkspaceState &state, const QUuid &owner, const QSet<QUuid> &taskIds,
                                   Timestamp seenAt)
{
    // Read marks only move forward: a mark later than seenAt is kept. A task with no mark yet gets
    // a new one for the owner.
    QSet<QUuid> unseen = taskIds;
    for (TaskView &view : state.taskViews) {
        if (!taskIds.contains(view.taskId))
            continue;
        unseen.remove(view.taskId);
        if (seenAt >= view.lastReadAt)
            view.lastReadAt = seenAt;
    }
    for (const QUuid &taskId : unseen)
        state.taskViews.append(TaskView{owner, taskId, seenAt});
}

void MacStoreLocalWrites::restoreSeen(MacWorkspaceState &state, const QSet<QUuid> &taskIds,
                                      const QList<TaskView> &before)
{
    // Every mark for these tasks is dropped, including ones markSeen added, and then the
    // snapshot's marks are put back. A task that had no mark therefore ends with none again.
    state.taskViews.removeIf([&](const TaskView &view) { return taskIds.contains(view.taskId); });
    for (const TaskView &view : before) {
        if (taskIds.contains(view.taskId))
            state.taskViews.append(view);
    }
}

QList<TaskView> MacStoreLocalWrites::laterReadMarks(const QList<TaskView> &held, const QList<TaskView> &fetched)
{
    // Marks are keyed by user and task, and each fetched mark takes the later of the two times.
    // For example, held 10 and fetched 8 give 10.
    QHash<std::pair<QUuid, QUuid>, Timestamp> heldAt;
    for (const TaskView &view : held)
        heldAt.insert({view.userId, view.taskId}, view.lastReadAt);
    QList<TaskView> merged = fetched;
    for (TaskView &view : merged) {
        const auto found = heldAt.constFind({view.userId, view.taskId});
        if (found == heldAt.constEnd())
            continue;
        if (view.lastReadAt < *found)
            view.lastReadAt = *found;
        // Erasing matched pairs leaves in the map exactly the held marks the fetch did not return.
        heldAt.erase(found);
    }
    // Marks written here that the fetch did not see yet.
    for (const TaskView &view : held) {
        if (heldAt.contains({view.userId, view.taskId}))
            merged.append(view);
    }
    return merged;
}

void MacStoreLocalWrites::replaceRanks(MacWorkspaceState &state, const QList<TaskPipelineRank> &ranks)
{
    state.ranks = StoreList<TaskPipelineRank>::fromList(ranks);
    QSet<QString> keys;
    for (const TaskPipelineRank &rank : ranks)
        keys.insert(rank.id());
    // Working marks whose key no longer matches a rank are dropped, so no mark points at a missing
    // rank.
    state.pipelineWorking.removeIf([&](const TaskPipelineWorking &mark) { return !keys.contains(mark.id()); });
}

void MacStoreLocalWrites::replaceWorking(MacWorkspaceState &state, const QList<TaskPipelineWorking> &marks)
{
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : state.ranks)
        rankKeys.insert(rank.id());
    QList<TaskPipelineWorking> kept;
    for (const TaskPipelineWorking &mark : marks) {
        // A mark is kept only if its task is active and its key matches a held rank. Ranks must
        // therefore be in place first, or every mark is dropped.
        if (state.activeTasks.containsKey(mark.taskId) && rankKeys.contains(mark.id()))
            kept.append(mark);
    }
    state.pipelineWorking = StoreList<TaskPipelineWorking>::fromList(kept);
    // The working list is flagged as loaded even when every mark was filtered out.
    state.pipelineWorkingReady = true;
}
