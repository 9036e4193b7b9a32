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
#include "store/TaskListOrder.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The workspace the store holds for its owner, as one value. Only the store changes it; a
// default-made value is the empty workspace a reset leaves.
//
// Task lists keep their orders (TaskListOrder): open-task order for the open lists and each
// list of `completedByProject`, focus order for the focus lists, completion order for
// `recentlyCompletedTasks`. Build them with StoreList::fromList(rows, order).
struct MacWorkspaceState {
    QList<Project> projects;
    StoreList<TaskItem> activeTasks{&TaskListOrder::openTask};
    StoreList<TaskItem> focusTasks{&TaskListOrder::focus};
    std::optional<StoreList<TaskItem>> recentlyCompletedTasks;
    QHash<QUuid, StoreList<TaskItem>> completedByProject;
    StoreList<TaskItem> personalActiveTasks{&TaskListOrder::openTask};
    StoreList<TaskItem> personalFocusTasks{&TaskListOrder::focus};
    bool personalTasksReady = false;
    QHash<QUuid, QList<Comment>> commentsByProject;
    StoreList<TaskPipelineRank> ranks;
    StoreList<TaskPipelineWorking> pipelineWorking;
    bool pipelineWorkingReady = false;
    std::optional<QString> orgName;
    std::optional<bool> checkInsEnabled;
    std::optional<QString> checkInsPageNote;
    std::optional<QMap<QString, bool>> smartFilterVisibility;
    std::optional<QUuid> organizationOwnerId;
    bool feedsReady = false;
    bool calendarItemsReady = false;
    QList<ActivityEvent> activity;
    QList<CheckIn> checkIns;
    QList<CalendarItem> calendarItems;
    QHash<QUuid, Timestamp> latestUpdateByTask;
    QHash<QUuid, StatusUpdate> latestStatusUpdateByTask;
    QList<TaskView> taskViews;
    QList<AppNotification> notifications;
    QHash<QUuid, QList<TrackerStep>> trackerStepsByProject;
    QList<CycleTracker> cycleTrackers;
    QSet<QUuid> visibleProjectIds;
    QSet<QUuid> personalProjectIds;
    QSet<QUuid> knownProjectIds;
    bool isFromDisk = false;
    bool authorizationInvalidated = false;
    std::optional<QString> lastFailure;
    std::optional<Timestamp> diskSavedAt;

    // Every task held for a known project, in list order (may repeat an id).
    QList<TaskItem> heldTasks() const;
    QSet<QUuid> heldTaskIds() const;
    // Whether a list of a known project holds the task.
    bool holdsTask(const QUuid &taskId) const;
    // Known projects: marks the project known and files it as a visible team project, a
    // personal project of `owner`, or neither.
    void classifyProject(const Project &project, const QUuid &owner);
};
