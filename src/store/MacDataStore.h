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
#include "store/CalendarStoreSource.h"
#include "store/CommentStoreSource.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacCheckInStoreSource.h"
#include "store/MacDataStorePhase.h"
#include "store/MacDataStoreServices.h"
#include "store/MacDataStoreSyncHooks.h"
#include "store/MacFetchedFeeds.h"
#include "store/MacLoadedWorkspace.h"
#include "store/MacNotificationTaskResolution.h"
#include "store/MacProjectMutationLedger.h"
#include "store/MacProjectSectionMutationLedger.h"
#include "store/MacProjectStoreSource.h"
#include "store/MacStatusUpdatePreview.h"
#include "store/MacStoreChange.h"
#include "store/MacStoreLoadBookkeeping.h"
#include "store/MacStoreReads.h"
#include "store/MacWorkspaceScope.h"
#include "store/MacWorkspaceState.h"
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
// through owner-bound source handles; every read and write names the user it acts for, so one
// account's data never reaches another. Lives on the GUI thread; stale async results are dropped
// by owner, generation and access checks, not by locks.
//
// The workspace is one private value (MacWorkspaceState). The loading and realtime half reads it
// through state() and changes it only through the named operations below, each of which ends
// with the revision bump and the cache save itself.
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

    explicit MacDataStore(MacDataStoreServices services = {}, QObject *parent = nullptr);
    ~MacDataStore() override;

    // The loading and realtime half the store hands over to; null detaches it. Not owned: the
    // half detaches itself before it goes.
    void attachSync(MacDataStoreSyncHooks *sync) { m_sync = sync; }
    MacDataStoreSyncHooks *attachedSync() const { return m_sync; }

    qint64 revision() const { return m_revision; }
    // What the latest revision changed.
    const MacStoreChange &lastChange() const { return m_lastChange; }
    const Phase &phase() const { return m_phase; }
    const MacWorkspaceState &state() const { return m_state; }
    const std::optional<QUuid> &ownerId() const { return m_ownerId; }
    const MacDataStoreServices &services() const { return m_services; }
    // The project ledger's running revision, which a load captures before it fetches.
    quint64 projectLedgerRevision() const { return m_projectMutations.revision; }
    bool isLoadRunning() const { return m_loads.loadTask.has_value(); }

    // --- Reads (owner-gated, MacStoreReads) ---
    TaskStoreSnapshot snapshotForOwner(const QUuid &user) const { return reads().snapshotFor(user); }
    QList<TaskItem> activeTasksWithId(const QUuid &taskId, const QUuid &user) const
    {
        return reads().activeTasksWithIdFor(taskId, user);
    }
    StoreList<TaskPipelineRank> ranksForOwner(const QUuid &user) const { return reads().ranksFor(user); }
    QList<Project> projectsForOwner(const QUuid &user) const { return reads().projectsFor(user); }
    QString offlineBannerText() const { return reads().offlineBannerText(); }
    std::optional<MacStatusUpdatePreview> statusUpdatePreview(const QUuid &taskId, const QUuid &user) const
    {
        return reads().statusUpdatePreview(taskId, user);
    }
    // The activity feed's row with that id, while the store is ready for the user.
    std::optional<ActivityEvent> activityRow(const QUuid &rowId, const QUuid &user) const;

    // --- Status updates ---
    void applyTaskStatusUpdates(const QUuid &taskId, const QList<StatusUpdate> &updates, const QUuid &user);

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

    // --- Single rows pages push after the backend accepted them (MacStoreLocalWrites) ---
    void applyCalendarItem(const CalendarItem &item, const QUuid &user);
    void applyComment(const Comment &comment, const QUuid &user);
    void applyTrackerStep(const TrackerStep &step, const QUuid &user);
    void removeTrackerStep(const QUuid &stepId, const QUuid &user);
    void applyCycleTracker(const CycleTracker &tracker, const QUuid &user);
    void removeCycleTracker(const QUuid &trackerId, const QUuid &user);

    // --- Sidebar-section ledger ---
    std::optional<quint64> sectionMutationRevision(const QUuid &user);
    QList<SidebarSection> applySectionMutations(const QList<SidebarSection> &sections, quint64 baseRevision,
                                                const QUuid &user) const;
    // The store holds no section rows: a recorded change restarts nothing and raises no revision.
    bool recordSectionInsert(const SidebarSection &section, const QUuid &user)
    {
        return claimOwner(user, false) && m_sectionMutations.recordInsertion(section, user);
    }
    bool recordSectionLabel(const QString &sectionId, const QString &label, const QUuid &user)
    {
        return claimOwner(user, false) && m_sectionMutations.recordLabel(sectionId, label, user);
    }
    bool recordSectionMembership(const QString &sectionId, const QList<QString> &projectIds, const QUuid &user)
    {
        return claimOwner(user, false) && m_sectionMutations.recordMembership(sectionId, projectIds, user);
    }
    bool recordSectionPosition(const QString &sectionId, qint64 position, const QUuid &user)
    {
        return claimOwner(user, false) && m_sectionMutations.recordPosition(sectionId, position, user);
    }
    bool recordSectionRemoval(const QString &sectionId, const QUuid &user)
    {
        return claimOwner(user, false) && m_sectionMutations.recordDeletion(sectionId, user);
    }

    // --- Refresh entry ---
    QCoro::Task<> refreshWorkspace(QUuid user, bool force);
    QCoro::Task<> refreshCompleted(QUuid projectId, QUuid user);
    QCoro::Task<> refreshComments(QUuid projectId, QUuid user);

    // --- Task, view and rank writes: taken while the store is ready, its access valid and it
    // has an owner. The overloads with an owner (what source handles call) are refused unless
    // the store still belongs to that owner. ---
    void upsertTask(const TaskItem &task);
    void upsertTask(const TaskItem &task, const QUuid &owner)
    {
        if (ownsStore(owner))
            upsertTask(task);
    }
    void removeTasks(const QSet<QUuid> &taskIds);
    void removeTasks(const QSet<QUuid> &taskIds, const QUuid &owner)
    {
        if (ownsStore(owner))
            removeTasks(taskIds);
    }
    void markTasksSeen(const QSet<QUuid> &taskIds, Timestamp seenAt);
    void markTasksSeen(const QSet<QUuid> &taskIds, Timestamp seenAt, const QUuid &owner)
    {
        if (ownsStore(owner))
            markTasksSeen(taskIds, seenAt);
    }
    // The tasks' read marks as `before` held them (a refused mark goes back).
    void restoreTasksSeen(const QSet<QUuid> &taskIds, const QList<TaskView> &before);
    void restoreTasksSeen(const QSet<QUuid> &taskIds, const QList<TaskView> &before, const QUuid &owner)
    {
        if (ownsStore(owner))
            restoreTasksSeen(taskIds, before);
    }
    void syncRanks(const QList<TaskPipelineRank> &ranks);
    void syncRanks(const QList<TaskPipelineRank> &ranks, const QUuid &owner)
    {
        if (ownsStore(owner))
            syncRanks(ranks);
    }
    void syncWorking(const QList<TaskPipelineWorking> &marks);
    void syncWorking(const QList<TaskPipelineWorking> &marks, const QUuid &owner)
    {
        if (ownsStore(owner))
            syncWorking(marks);
    }
    // A task that moved from `earlierProjectId` leaves the lists it no longer belongs in, then
    // is placed as usual.
    void upsertMovedTask(const TaskItem &task, const QUuid &earlierProjectId);

    // --- Start from the disk cache ---
    // Whether a start from the disk cache may fill the store: still cold and without owner.
    bool canHydrateFromDisk() const;
    // Fills a cold, owner-less store from what the disk cache loaded (nothing: the store stays
    // cold) and makes it ready for the cached owner. The owner is not compared with the signed-in
    // user: the first refresh for another user resets the store and purges the cache.
    void hydrateFromDisk(const std::optional<MacDataCachePayload> &payload);

    // --- Operations of the loading and realtime half ---
    // A finished load: the workspace, then ready with live data and one revision.
    void applyLoadedWorkspace(const MacLoadedWorkspace &loaded);
    // A load failed: noted beside restored data, silent over live data, else the store fails.
    void failLoad(const QString &message);
    // A feeds refresh began: the calendar is not ready until it ends.
    void beginFeedsRefresh();
    void applyFeeds(const MacFetchedFeeds &feeds);
    void applyProjectComments(const QUuid &projectId, const QList<Comment> &comments);
    void applyCompletedProjectTasks(const QUuid &projectId, const QList<TaskItem> &completed);
    // Re-read ranks, kept for the tasks the store holds.
    void applyFetchedRanks(const QList<TaskPipelineRank> &ranks);
    // The activity feed after the realtime row `rowId` was merged into it.
    void applyActivity(const QList<ActivityEvent> &activity, const QUuid &rowId);
    bool removeActivity(const QUuid &rowId);
    void upsertWorkingMark(const TaskPipelineWorking &mark);
    bool removeWorkingMark(const QUuid &taskId, const QUuid &userId);
    // Access to the owner's workspace was withdrawn: load cancelled, data and ledgers gone,
    // failed with the access message until the next load.
    void revokeAccess(const QUuid &owner);
    // Back to empty, ownerless and cold; the disk copy is the loading half's business.
    void signOut();
    // Forgets the running per-project completed reads, so the next request reads again.
    void forgetCompletedFetches() { m_loads.completedTasks.clear(); }

    // --- Source handles, each bound to the owner it is made for ---
    TaskStoreSource makeTaskStoreSource(const QUuid &owner) { return {*this, owner}; }
    CalendarStoreSource makeCalendarStoreSource(const QUuid &owner) { return {*this, owner}; }
    CommentStoreSource makeCommentStoreSource(const QUuid &owner) { return {*this, owner}; }
    TrackerStepStoreSource makeTrackerStepStoreSource(const QUuid &owner) { return {*this, owner}; }
    CycleTrackerStoreSource makeCycleTrackerStoreSource(const QUuid &owner) { return {*this, owner}; }
    NotificationStoreSource makeNotificationStoreSource(const QUuid &owner) { return {*this, owner}; }
    MacProjectStoreSource makeProjectStoreSource(const QUuid &owner) { return {*this, owner}; }
    MacCheckInStoreSource makeCheckInStoreSource(const QUuid &owner) { return {*this, owner}; }
    ProjectMutationSource makeProjectMutationSource(const QUuid &owner) { return {*this, owner}; }

    static constexpr int saveDebounceMillis = 3000;
    static constexpr int realtimeDebounceMillis = 400;

signals:
    // Each revision: first what it changed, for pages that update only those rows, then the
    // revision itself.
    void changed(const MacStoreChange &change);
    void revisionChanged();
    void phaseChanged();
    // The owner's access was withdrawn: after the revision that emptied the workspace, so that
    // pages which hydrated from it can still show that they wait for the next load.
    void accessRevoked(const QUuid &owner);

private:
    friend class MacDataStoreTestPeer;

    void setPhase(Phase phase);
    void bumpRevision(MacStoreChange change);
    // Every change of the workspace ends here: one revision naming what changed, then a
    // debounced save.
    void noteChange(MacStoreChange change);
    // Places the task in the lists it belongs to; false when no list changed.
    bool placeTask(const TaskItem &task);
    bool isReadyForWrites() const;
    bool isReadyFor(const QUuid &user) const { return reads().isReadyFor(user); }
    bool ownsStore(const QUuid &owner) const { return reads().ownsStore(owner); }
    MacStoreReads reads() const { return MacStoreReads(m_state, m_phase, m_ownerId, m_services); }
    Timestamp now() const { return m_services.calendar.now(); }
    bool claimOwner(const QUuid &user, bool allowInvalidatedAuthorization);
    void takeOwnership(const QUuid &user);
    void restartLoad(const QUuid &user);
    void resetWorkspaceState();
    void pruneDetachedData(const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds);
    QCoro::Task<bool> runLoad(QUuid user, zelvor::async::CancellationToken token);
    void enqueueCachePurge();
    template <typename Row>
    void removeFeedItem(QList<Row> MacWorkspaceState::*list, const QUuid &itemId, const QUuid &user);

    MacDataStoreServices m_services;
    MacDataStoreSyncHooks *m_sync = nullptr;
    qint64 m_revision = 0;
    MacStoreChange m_lastChange;
    Phase m_phase;
    std::optional<QUuid> m_ownerId;
    MacWorkspaceState m_state;
    ProjectLedger m_projectMutations;
    SectionLedger m_sectionMutations;
    MacStoreLoadBookkeeping m_loads;
};
