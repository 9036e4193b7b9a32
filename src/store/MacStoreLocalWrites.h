#pragma once

#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/Project.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

struct MacWorkspaceState;

// Where what a page pushed after the backend accepted it goes in the workspace: projects first
// when new, check-ins newest first, calendar items by start, posted comments first, milestones by
// position, cycle trackers by position then name, read marks, and the pipeline rows a board
// wrote. The `place`/`remove` functions of single rows answer whether the workspace changed; the
// store checks the writer and raises the revision.
class MacStoreLocalWrites final {
public:
    // Replaces the held copy of the project or files a new one first, and classifies it.
    static void placeProject(MacWorkspaceState &state, const Project &project, const QUuid &owner);
    // The project, its tasks and what only hung off them leave the workspace.
    static void forgetProject(MacWorkspaceState &state, const QUuid &projectId);
    static void placeCheckIn(MacWorkspaceState &state, const CheckIn &checkIn);
    // Read marks of `owner`; a read time never moves back.
    static void markSeen(MacWorkspaceState &state, const QUuid &owner, const QSet<QUuid> &taskIds, Timestamp seenAt);
    // The read marks of the tasks as `before` held them: the marks of a refused write go back.
    static void restoreSeen(MacWorkspaceState &state, const QSet<QUuid> &taskIds, const QList<TaskView> &before);
    // Fetched read marks laid over the held ones: a fetch that began before a mark was written
    // does not take it back, since a read time never moves back.
    static QList<TaskView> laterReadMarks(const QList<TaskView> &held, const QList<TaskView> &fetched);
    // A board's whole rank list; working marks without a rank row go with it.
    static void replaceRanks(MacWorkspaceState &state, const QList<TaskPipelineRank> &ranks);
    // Working marks kept only for open tasks with a rank row; the marks count as loaded.
    static void replaceWorking(MacWorkspaceState &state, const QList<TaskPipelineWorking> &marks);
    static bool placeCalendarItem(MacWorkspaceState &state, const CalendarItem &item, const QTimeZone &zone);
    // A comment of a project whose comments are not loaded yet comes with its next fetch.
    static bool placeComment(MacWorkspaceState &state, const Comment &comment);
    static bool placeTrackerStep(MacWorkspaceState &state, const TrackerStep &step);
    static bool removeTrackerStep(MacWorkspaceState &state, const QUuid &stepId);
    static bool placeCycleTracker(MacWorkspaceState &state, const CycleTracker &tracker, const QLocale &locale);
    static bool removeCycleTracker(MacWorkspaceState &state, const QUuid &trackerId);

    // An event's start for ordering: a date-time text ("T") as an internet date-time, with or
    // without fractions; otherwise its first ten characters as a day at noon in `zone`.
    static qint64 startOrderKey(const QString &wireDate, const QTimeZone &zone);
};
