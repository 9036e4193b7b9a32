/*
 * Builds My Home's published rows for one user from a store snapshot. The snapshot's projects are
 * filtered to the user's live personal ones, and the bucket is chosen from those among them named
 * exactly bucketName. Open tasks are grouped by project once, so the bucket's list and every
 * project row read the same grouping. Trackers and completed tasks carry over from the previous
 * rows until the snapshot delivers them. Lists are sorted as pointers and copied once, and names
 * compare with a case-insensitive collator for the calendar's locale.
 */
#include "viewmodels/home/MacHomeRows.h"

#include "platform/foundation/UuidText.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>

#include <algorithm>
#include <limits>

namespace {

QCollator homeNameCollator(const CalendarContext &calendar)
{
    QCollator collator(calendar.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The tasks sorted as pointers and copied once into the published list: a task row is large,
// and sorting the rows themselves moved each one several times.
template <typename Less>
QList<TaskItem> homeSortedCopies(QList<const TaskItem *> tasks, Less less)
{
    std::stable_sort(tasks.begin(), tasks.end(), [&](const TaskItem *a, const TaskItem *b) { return less(*a, *b); });
    QList<TaskItem> sorted;
    sorted.reserve(tasks.size());
    for (const TaskItem *task : std::as_const(tasks))
        sorted.append(*task);
    return sorted;
}

// Newest first, ties by id text descending.
bool homeNewerFirst(const TaskItem &a, const TaskItem &b)
{
    if (a.createdAt != b.createdAt)
        return b.createdAt < a.createdAt;
    return UuidText::compare(b.id, a.id) < 0;
}

// Most recently completed first; a task without a completion time counts from its creation.
bool homeRecentlyCompletedFirst(const TaskItem &a, const TaskItem &b)
{
    const Timestamp doneA = a.completedAt.value_or(a.createdAt);
    const Timestamp doneB = b.completedAt.value_or(b.createdAt);
    if (doneA != doneB)
        return doneB < doneA;
    return UuidText::compare(b.id, a.id) < 0;
}

// Tasks without a position come after every positioned one, oldest first.
bool homeProjectTaskOrder(const TaskItem &a, const TaskItem &b)
{
    // The double maximum stands in for a missing position. For positions 1.0, none and 0.5, the
    // order is 0.5, 1.0, none. Ties on position fall back to creation time and then to id text.
    const double positionA = a.position.value_or(std::numeric_limits<double>::max());
    const double positionB = b.position.value_or(std::numeric_limits<double>::max());
    if (positionA != positionB)
        return positionA < positionB;
    if (a.createdAt != b.createdAt)
        return a.createdAt < b.createdAt;
    return UuidText::compare(a.id, b.id) < 0;
}

} // namespace

MacHomeRows MacHomeRows::build(const TaskStoreSnapshot &snapshot, const QUuid &user, Timestamp now,
                               const CalendarContext &calendar, const MacHomeRows &previous)
{
    QList<Project> live;
    for (const Project &project : snapshot.projects) {
        // A project passes isPersonal through its flag or through a name starting with bucketName.
        // Here it must also list the user as its first member and must not be archived.
        if (isPersonal(project) && isOwnedBy(project, user) && isLive(project))
            live.append(project);
    }
    // The bucket is itself in live, so a user whose only personal project is the bucket still
    // counts as having personal projects.
    const bool hasPersonalProjects = !live.isEmpty();

    QList<Project> bucketCandidates;
    for (const Project &project : std::as_const(live)) {
        if (project.name == bucketName)
            bucketCandidates.append(project);
    }
    // Only exact-name matches are candidates. With none, the bucket is nullopt, which empties the
    // open and completed lists below.
    const std::optional<Project> bucket = ProjectRepository::canonicalPersonalTaskBucket(bucketCandidates);

    const QCollator collator = homeNameCollator(calendar);
    // Until the snapshot's feeds are ready, the previous trackers are published unchanged and are
    // not rolled again to now.
    QList<CycleTracker> trackers = previous.trackers;
    if (snapshot.feedsReady) {
        QSet<QUuid> liveIds;
        for (const Project &project : std::as_const(live))
            liveIds.insert(project.id);
        trackers.clear();
        for (const CycleTracker &tracker : snapshot.cycleTrackers) {
            if (liveIds.contains(tracker.projectId))
                trackers.append(tracker);
        }
        // Trackers are ordered by position, and trackers at the same position are ordered by name.
        std::stable_sort(trackers.begin(), trackers.end(), [&](const CycleTracker &a, const CycleTracker &b) {
            if (a.position != b.position)
                return a.position < b.position;
            return collator.compare(a.name, b.name) < 0;
        });
        for (CycleTracker &tracker : trackers)
            tracker = rolledTracker(tracker, now, calendar);
    }

    // One pass over the open tasks: the bucket's, and each personal project's under its id.
    const QHash<QUuid, QList<const TaskItem *>> grouping = groupTasksByProject(snapshot.personalActiveTasks);
    QList<TaskItem> personalTasks;
    QList<TaskItem> completedTasks = previous.completedTasks;
    bool completedIsKnown = previous.completedIsKnown;
    // Without a bucket, completed tasks are forgotten and marked unknown. With a bucket but no
    // completed entry for it in the snapshot, the previous completed list and flag are kept.
    if (!bucket) {
        completedTasks.clear();
        completedIsKnown = false;
    } else {
        // QHash::value returns an empty list for an id with no open tasks, so the bucket then
        // shows no tasks.
        personalTasks = homeSortedCopies(grouping.value(bucket->id), homeNewerFirst);
        if (const auto found = snapshot.completedTasksByProject.constFind(bucket->id);
            found != snapshot.completedTasksByProject.cend()) {
            QList<const TaskItem *> completed;
            completed.reserve(found->size());
            for (const TaskItem &task : *found)
                completed.append(&task);
            completedTasks = homeSortedCopies(std::move(completed), homeRecentlyCompletedFirst);
            completedIsKnown = true;
        }
    }

    QList<Project> rowProjects;
    for (const Project &project : std::as_const(live)) {
        // Rows need the isPersonal flag itself. A project that is live only through the
        // bucket-name prefix adds to hasPersonalProjects but gets no row, and the exact-name
        // bucket is excluded here.
        if (project.isPersonal.value_or(false) && project.name != bucketName)
            rowProjects.append(project);
    }
    std::stable_sort(rowProjects.begin(), rowProjects.end(),
                     [&](const Project &a, const Project &b) { return collator.compare(a.name, b.name) < 0; });
    QList<MacHomeProjectRow> rows;
    rows.reserve(rowProjects.size());
    for (const Project &project : std::as_const(rowProjects))
        rows.append(makeProjectRow(project, grouping));

    MacHomeRows built;
    built.trackers = std::move(trackers);
    built.personalTasks = std::move(personalTasks);
    built.completedTasks = std::move(completedTasks);
    built.completedIsKnown = completedIsKnown;
    built.projectRows = std::move(rows);
    built.hasPersonalProjects = hasPersonalProjects;
    built.personalBucket = bucket;
    return built;
}

bool MacHomeRows::isPersonal(const Project &project)
{
    return project.isPersonal.value_or(false) || project.name.startsWith(bucketName);
}

bool MacHomeRows::isOwnedBy(const Project &project, const QUuid &user)
{
    // Ownership rests on the first member id alone. A missing or empty member list means the
    // project is not owned by anyone.
    return project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == user;
}

bool MacHomeRows::isLive(const Project &project)
{
    return !project.isArchived.value_or(false);
}

MacHomeProjectRow MacHomeRows::makeProjectRow(const Project &project,
                                              const QHash<QUuid, QList<const TaskItem *>> &grouping)
{
    return {project, homeSortedCopies(grouping.value(project.id), homeProjectTaskOrder)};
}

CycleTracker MacHomeRows::rolledTracker(const CycleTracker &tracker, Timestamp now, const CalendarContext &calendar)
{
    return TrackerCycleRules::trackerAsOf(tracker, now, calendar);
}
