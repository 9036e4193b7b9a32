#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "store/MacWorkspaceState.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

// Which of the store's task lists a task belongs in, and where in each: open and focus lists of
// team and personal projects, this week's completed list, the fetched completed lists, and the
// pipeline rows that follow a task's assignment. Works on a workspace value; the store decides
// when, and raises the revision.
class MacTaskPlacement final {
public:
    enum class Outcome {
        placed,
        // The task's project is known to the store but shown in no list of it.
        notShown,
        // The store does not know the task's project: only a full refresh can place it.
        unknownProject,
    };

    // `now` as the store sees it; `dayClockOffsetSeconds` moves it for the week of completion.
    MacTaskPlacement(Timestamp now, double dayClockOffsetSeconds, const CalendarContext &calendar);

    Outcome upsert(MacWorkspaceState &state, const TaskItem &task) const;
    // A restored personal project's open tasks replace what its lists held.
    void placeRestoredProject(MacWorkspaceState &state, const QUuid &projectId, const QList<TaskItem> &tasks) const;

    static void remove(MacWorkspaceState &state, const QSet<QUuid> &taskIds);
    static void removeProjectTasks(MacWorkspaceState &state, const QUuid &projectId);
    // A task that moved from `earlierProjectId` leaves the earlier project's completed list and,
    // when it crossed between team and personal, the lists of the kind it left.
    static void leaveEarlierProject(MacWorkspaceState &state, const TaskItem &task, const QUuid &earlierProjectId);

private:
    bool isFocusTask(const TaskItem &task) const;
    bool wasCompletedThisWeek(const TaskItem &task) const;
    void placeTeamTask(MacWorkspaceState &state, const TaskItem &task) const;
    void placePersonalTask(MacWorkspaceState &state, const TaskItem &task) const;
    static void place(StoreList<TaskItem> &list, const TaskItem &task, bool belongs);
    static void placeInFetchedCompleted(MacWorkspaceState &state, const TaskItem &task);
    static void dropLostPipelineRows(MacWorkspaceState &state, const TaskItem &task);

    Timestamp m_now;
    double m_dayClockOffsetSeconds;
    const CalendarContext &m_calendar;
};
