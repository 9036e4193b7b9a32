#pragma once

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/StatusUpdate.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/SharedTask.h"
#include "services/tasks/TaskCompletionActorBatchCoalescer.h"
#include "store/CalendarStoreSource.h"
#include "store/CommentStoreSource.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacCheckInStoreSource.h"
#include "store/MacDataStorePhase.h"
#include "store/MacDataStoreServices.h"
#include "store/MacDataStoreSyncHooks.h"
#include "store/MacNotificationTaskResolution.h"
#include "store/MacProjectMutationLedger.h"
#include "store/MacProjectSectionMutationLedger.h"
#include "store/MacProjectStoreSource.h"
#include "store/MacStatusUpdatePreview.h"
#include "store/NotificationStoreSource.h"
#include "store/ProjectMutationSource.h"
#include "store/StoreList.h"
#include "store/TaskListOrder.h"
#include "store/TaskStoreSnapshot.h"
#include "store/TaskStoreSource.h"
#include "store/TrackerStepStoreSource.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <memory>
#include <optional>


// The one in-memory workspace of the process: one user's projects, tasks, pipeline rows,
// organisation settings and feeds. Page models read it through owner-bound snapshots and write
// through owner-bound source bundles; every read and write names the user it acts for, so one
// account's data never reaches another. Lives on the GUI thread; stale async results are dropped
// by owner, generation and access checks, not by locks.
//
// The data fields are public for the store's loading half, which fills them from the backend;
// every change of them ends with bumpRevision().
struct MacDataCachePayload;

class MacDataStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 revision READ revision NOTIFY revisionChanged)

public:
    using Phase = MacDataStorePhase;
    using NotificationTaskResolution = MacNotificationTaskResolution;
    using ProjectLedger = MacProjectMutationLedger<QUuid, Project>;
    using SectionLedger = MacProjectSectionMutationLedger<SidebarSection>;

    static inline const QString accessChangedMessage =
        QStringLiteral("Workspace access changed. Reconnect to load your workspace.");

    explicit MacDataStore(MacDataStoreServices services = {}, MacDataStoreSyncHooks hooks = {},
                          QObject *parent = nullptr);
    ~MacDataStore() override;

    // The process's one store: made on first use with the services given to configureShared()
    // (the application does that at start-up), else with defaults.
    static MacDataStore &shared();
    static void configureShared(MacDataStoreServices services, MacDataStoreSyncHooks hooks);

    qint64 revision() const { return m_revision; }
    const Phase &phase() const { return m_phase; }
    void setPhase(Phase phase);
    // Every change of the store's data ends here: views re-read a snapshot when it moves.
    void bumpRevision();
    MacDataStoreSyncHooks &hooks() { return m_hooks; }
    const MacDataStoreServices &services() const { return m_services; }

    // --- Reads (owner-gated) ---
    TaskStoreSnapshot snapshotForOwner(const QUuid &user) const;
    StoreList<TaskPipelineRank> ranksForOwner(const QUuid &user) const;
    QList<Project> projectsForOwner(const QUuid &user) const;
    QString offlineBannerText() const;
    std::optional<MacStatusUpdatePreview> statusUpdatePreview(const QUuid &taskId, const QUuid &user) const;

    // --- Status updates ---
    void applyTaskStatusUpdates(const QUuid &taskId, const QList<StatusUpdate> &updates, const QUuid &user);
    static std::optional<StatusUpdate> latestStatusUpdate(const QList<StatusUpdate> &updates, const QUuid &taskId);
    static QList<QUuid> taskIds(const QList<TaskItem> &tasks);
    static QList<QUuid> latestUpdateAuthorIds(const QHash<QUuid, StatusUpdate> &updates);

    // --- Project, check-in and notification writes ---
    void applyLocalProject(const Project &project, const QUuid &user);
    bool recordProjectChange(const Project &project, const QUuid &user);
    void applyRestoredProject(const Project &project, const QList<TaskItem> &tasks, const QUuid &user);
    bool removeProject(const QUuid &projectId, const QUuid &user);
    std::optional<quint64> projectMutationRevision(const QUuid &user);
    QList<Project> applyProjectMutations(const QList<Project> &projects, quint64 baseRevision, const QUuid &user) const;
    void applyCheckIn(const CheckIn &checkIn, const QUuid &user);
    void removeCheckIn(const QUuid &checkInId, const QUuid &user);
    void removeCalendarItem(const QUuid &itemId, const QUuid &user);
    void applyNotifications(const QList<AppNotification> &notifications, const QUuid &user);
    // After the backend accepted a visibility change; any owner will do, so no user is passed.
    void setSmartFilterVisibility(const QString &filterId, bool visible);

    // --- Sidebar-section ledger ---
    std::optional<quint64> sectionMutationRevision(const QUuid &user);
    QList<SidebarSection> applySectionMutations(const QList<SidebarSection> &sections, quint64 baseRevision,
                                                const QUuid &user) const;
    bool recordSectionInsert(const SidebarSection &section, const QUuid &user);
    bool recordSectionLabel(const QString &sectionId, const QString &label, const QUuid &user);
    bool recordSectionMembership(const QString &sectionId, const QList<QString> &projectIds, const QUuid &user);
    bool recordSectionPosition(const QString &sectionId, qint64 position, const QUuid &user);
    bool recordSectionRemoval(const QString &sectionId, const QUuid &user);

    // --- Refresh entry ---
    QCoro::Task<> refreshWorkspace(QUuid user, bool force);
    QCoro::Task<> refreshCompleted(QUuid projectId, QUuid user);

    // --- Task, view and rank writes: taken while the store is ready, its access valid and it
    // has an owner. The overloads with an owner (what source bundles call) are refused unless
    // the store still belongs to that owner. ---
    void upsertTask(const TaskItem &task);
    void upsertTask(const TaskItem &task, const QUuid &owner);
    void removeTasks(const QSet<QUuid> &taskIds);
    void removeTasks(const QSet<QUuid> &taskIds, const QUuid &owner);
    void markTasksSeen(const QSet<QUuid> &taskIds, Timestamp seenAt);
    void markTasksSeen(const QSet<QUuid> &taskIds, Timestamp seenAt, const QUuid &owner);
    void syncRanks(const QList<TaskPipelineRank> &ranks);
    void syncRanks(const QList<TaskPipelineRank> &ranks, const QUuid &owner);
    void syncWorking(const QList<TaskPipelineWorking> &marks);
    void syncWorking(const QList<TaskPipelineWorking> &marks, const QUuid &owner);

    // --- Start from the disk cache ---
    // Whether a start from the disk cache may fill the store: still cold and without owner.
    bool canHydrateFromDisk() const;
    // Fills a cold, owner-less store from what the disk cache loaded (nothing: the store stays
    // cold) and makes it ready for the cached owner. The owner is not compared with the signed-in
    // user: the first refresh for another user resets the store and purges the cache.
    void hydrateFromDisk(const std::optional<MacDataCachePayload> &payload);

    // --- Reset ---
    // Every data field back to its initial value; owner, phase, revision, ledgers and the load
    // bookkeeping are the callers' business.
    void resetWorkspaceState();

    // --- Owner claim and load restart ---
    bool claimOwner(const QUuid &user, bool allowInvalidatedAuthorization);
    void restartLoad(const QUuid &user);
    void applyProject(const Project &project, const QUuid &user);
    void pruneDetachedData(const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds);
    // Every task the store holds for its known projects, in list order (may repeat an id).
    QList<TaskItem> heldTasks() const;
    // Whether a list of a known project holds the task.
    bool holdsTask(const QUuid &taskId) const;

    // --- Held pipeline rows and store filters ---
    static QList<QString> pipelineRowKeys(const StoreList<TaskPipelineRank> &ranks);
    static StoreList<TaskPipelineRank> heldRanks(const StoreList<TaskPipelineRank> &ranks, const QSet<QUuid> &heldTaskIds);
    static StoreList<TaskPipelineWorking> heldWorkingRows(const StoreList<TaskPipelineWorking> &marks,
                                                          const QSet<QUuid> &heldTaskIds, const QSet<QString> &rankKeys);
    QHash<QUuid, StoreList<TaskItem>> completedForKnownProjects(const QHash<QUuid, StoreList<TaskItem>> &completed) const;
    template <typename Value>
    static QHash<QUuid, Value> keepEntriesForIds(const QHash<QUuid, Value> &map, const QSet<QUuid> &ids)
    {
        QHash<QUuid, Value> kept;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (ids.contains(it.key()))
                kept.insert(it.key(), it.value());
        }
        return kept;
    }
    static QHash<QUuid, QList<TrackerStep>> groupTrackerStepsByProject(const QList<TrackerStep> &steps);
    static bool completedTaskOrder(const TaskItem &a, const TaskItem &b);

    // --- Source bundles, each bound to the owner it is made for ---
    TaskStoreSource makeTaskStoreSource(const QUuid &owner);
    CalendarStoreSource makeCalendarStoreSource(const QUuid &owner);
    CommentStoreSource makeCommentStoreSource(const QUuid &owner);
    TrackerStepStoreSource makeTrackerStepStoreSource(const QUuid &owner);
    CycleTrackerStoreSource makeCycleTrackerStoreSource(const QUuid &owner);
    NotificationStoreSource makeNotificationStoreSource(const QUuid &owner);
    MacProjectStoreSource makeProjectStoreSource(const QUuid &owner);
    MacCheckInStoreSource makeCheckInStoreSource(const QUuid &owner);
    ProjectMutationSource makeProjectMutationSource(const QUuid &owner);

    // --- State ---
    // Task lists keep their orders (TaskListOrder): open-task order for the open lists and each
    // list of `completedByProject`, focus order for the focus lists, completion order for
    // `recentlyCompletedTasks`. Build them with StoreList::fromList(rows, order).
    std::optional<QUuid> ownerId;
    QList<Project> projects;
    ProjectLedger projectMutations;
    SectionLedger projectSectionMutations;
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

    // --- Load bookkeeping ---
    std::optional<zelvor::async::SharedTask<bool>> loadTask;
    std::unique_ptr<zelvor::async::CancellationSource> loadCancellation;
    bool forceReloadAfterCurrentLoad = false;
    quint64 loadGeneration = 0;
    QHash<QUuid, zelvor::async::SharedTask<bool>> completedTasks;
    TaskCompletionActorBatchCoalescer completionActorBatch;
    // Cancels the pending batched completer lookup; set by whoever scheduled it.
    std::function<void()> cancelCompletionActorPrefetch;

    static constexpr int saveDebounceMillis = 3000;
    static constexpr int realtimeDebounceMillis = 400;

signals:
    void revisionChanged();
    void phaseChanged();

private:
    bool isReadyForWrites() const;
    bool isReadyFor(const QUuid &user) const;
    bool ownsStore(const QUuid &owner) const { return ownerId && *ownerId == owner; }
    Timestamp now() const { return m_services.calendar.now(); }
    bool isFocusTask(const TaskItem &task) const;
    void placeTask(StoreList<TaskItem> &list, const TaskItem &task, bool belongs);
    void placeTeamTask(const TaskItem &task);
    bool wasCompletedThisWeek(const TaskItem &task) const;
    void placePersonalTask(const TaskItem &task);
    void placeInFetchedCompleted(const TaskItem &task);
    QCoro::Task<bool> runLoad(QUuid user, zelvor::async::CancellationToken token);
    void scheduleCacheSave();
    void enqueueCachePurge();
    template <typename Row>
    void removeFeedItem(QList<Row> &list, const QUuid &itemId, const QUuid &user);

    MacDataStoreServices m_services;
    MacDataStoreSyncHooks m_hooks;
    qint64 m_revision = 0;
    Phase m_phase;
};
