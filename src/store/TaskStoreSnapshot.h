#pragma once

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/Project.h"
#include "models/StatusUpdate.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "platform/foundation/Timestamp.h"
#include "store/StoreList.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// A consistent copy of the workspace store taken for one user. Every list and map is shared with
// the store (task and pipeline lists in chunks, the rest copy-on-write), so taking a snapshot
// copies no rows; a page model may change its own copy freely, which never reaches the store.
struct TaskStoreSnapshot {
    bool isReady = false;
    QList<Project> projects;
    StoreList<TaskItem> activeTasks;
    StoreList<TaskItem> focusTasks;
    std::optional<StoreList<TaskItem>> recentlyCompletedTasks;
    bool personalTasksReady = false;
    StoreList<TaskItem> personalActiveTasks;
    StoreList<TaskItem> personalFocusTasks;
    QHash<QUuid, StoreList<TaskItem>> completedTasksByProject;
    QHash<QUuid, QList<Comment>> commentsByProject;
    StoreList<TaskPipelineRank> pipelineRanks;
    bool pipelineWorkingReady = false;
    StoreList<TaskPipelineWorking> pipelineWorking;
    bool feedsReady = false;
    bool calendarItemsReady = false;
    QList<ActivityEvent> activity;
    QList<CheckIn> checkIns;
    QHash<QUuid, Timestamp> latestUpdateByTask;
    QHash<QUuid, StatusUpdate> latestStatusUpdateByTask;
    QList<TaskView> taskViews;
    QList<AppNotification> notifications;
    QList<CalendarItem> calendarItems;
    QHash<QUuid, QList<TrackerStep>> trackerStepsByProject;
    QList<CycleTracker> cycleTrackers;
    std::optional<QString> orgName;
    std::optional<bool> checkInsEnabled;
    std::optional<QString> checkInsPageNote;
    std::optional<QMap<QString, bool>> smartFilterVisibility;
    std::optional<QUuid> organizationOwnerId;
    std::optional<QString> failure;
    // The backend withdrew the owner's access: every list is empty until the next load, and
    // pages drop what they showed of the workspace (expansion, picks) with it.
    bool accessRevoked = false;

    // The answer that has no data to give: nothing ready, everything empty or absent.
    static TaskStoreSnapshot empty() { return {}; }

    friend bool operator==(const TaskStoreSnapshot &, const TaskStoreSnapshot &) = default;
};
