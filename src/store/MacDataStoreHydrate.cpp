/*
 * Loads a saved cache payload into a store that has no owner and is still cold. It takes the
 * payload's owner and resets both mutation logs for that owner. It then rebuilds the three project
 * id sets, rebuilds each task list with its order, and drops ranks and working marks that no held
 * task backs. Last it marks the data as coming from disk, moves the phase to ready, bumps the
 * revision and logs how long this took and how old the save was.
 */
#include "store/MacDataStore.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/domain/MembershipRules.h"
#include "store/MacDataCachePayload.h"

#include <QtCore/QElapsedTimer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

bool MacDataStore::canHydrateFromDisk() const
{
    // Disk data is taken only by a store with no owner in the cold phase; every other state
    // refuses it.
    return !ownerId && m_phase.is(Phase::cold);
}

void MacDataStore::hydrateFromDisk(const std::optional<MacDataCachePayload> &payload)
{
    if (!canHydrateFromDisk())
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    // A missing payload leaves the store cold and ownerless, and only a debug line records it.
    if (!payload) {
        qCDebug(AppLog::ui()).noquote() << "macOS store cold: no usable cache";
        return;
    }
    const QUuid owner = payload->ownerId;
    // Once the owner is set, canHydrateFromDisk turns false, so a second payload is refused.
    ownerId = owner;
    projectMutations.resetForOwner(owner);
    projectSectionMutations.resetForOwner(owner);

    projects = payload->projects;
    knownProjectIds.clear();
    visibleProjectIds.clear();
    personalProjectIds.clear();
    for (const Project &project : projects) {
        knownProjectIds.insert(project.id);
        // Archived team projects stay known but not visible, so their tasks are not placed in the
        // team lists.
        if (!project.isArchived.value_or(false) && isTeamProject(project))
            visibleProjectIds.insert(project.id);
        // Archived ones included: the owner's bucket stays the owner's.
        if (isPersonalProject(project) && project.memberIds && !project.memberIds->isEmpty()
            && project.memberIds->first() == owner)
            personalProjectIds.insert(project.id);
    }

    // Each list is built with the order that later inserts keep, so upserts land in sorted
    // positions.
    activeTasks = StoreList<TaskItem>::fromList(payload->activeTasks, &TaskListOrder::openTask);
    focusTasks = StoreList<TaskItem>::fromList(payload->focusTasks, &TaskListOrder::focus);
    // It is reset first, so a payload without completed tasks leaves the list absent rather than
    // holding earlier contents.
    recentlyCompletedTasks.reset();
    if (payload->recentlyCompletedTasks)
        recentlyCompletedTasks = StoreList<TaskItem>::fromList(*payload->recentlyCompletedTasks, &TaskListOrder::completion);
    personalActiveTasks = StoreList<TaskItem>::fromList(payload->personalActiveTasks.value_or(QList<TaskItem>()),
                                                        &TaskListOrder::openTask);
    personalFocusTasks = StoreList<TaskItem>::fromList(payload->personalFocusTasks.value_or(QList<TaskItem>()),
                                                       &TaskListOrder::focus);
    // Personal tasks count as ready only when both personal lists were saved. If either is
    // missing, it reads as empty but not ready.
    personalTasksReady = payload->personalActiveTasks.has_value() && payload->personalFocusTasks.has_value();

    QSet<QUuid> held;
    // heldTasks() reads the task lists assigned just above, so this step must follow them.
    for (const TaskItem &task : heldTasks())
        held.insert(task.id);
    ranks = heldRanks(StoreList<TaskPipelineRank>::fromList(payload->ranks), held);
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : ranks)
        rankKeys.insert(rank.id());
    pipelineWorking = heldWorkingRows(
        StoreList<TaskPipelineWorking>::fromList(payload->pipelineWorking.value_or(QList<TaskPipelineWorking>())),
        held, rankKeys);
    // The flag records whether the payload carried the field at all, so an empty saved list still
    // counts as ready.
    pipelineWorkingReady = payload->pipelineWorking.has_value();

    orgName = payload->orgName;
    checkInsEnabled = payload->checkInsEnabled;
    checkInsPageNote = payload->checkInsPageNote;
    smartFilterVisibility = payload->smartFilterVisibility;
    organizationOwnerId = payload->organizationOwnerId;
    isFromDisk = true;
    diskSavedAt = payload->savedAt;
    setPhase({Phase::ready, {}});
    bumpRevision();

    // The save age is converted from microseconds to seconds; for example, 90,000,000 microseconds
    // become 90 seconds, logged with no decimals.
    const double savedSecondsAgo = double(payload->savedAt.microsTo(now())) / Timestamp::microsPerSecond;
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        // The two fixed-precision numbers arrive formatted, so they take plain text placeholders.
        u"macOS store hydrated from disk in %{public}sms: %{public}ld project(s), %{public}ld active, "
        u"%{public}ld focus, %{public}ld rank(s), saved %{public}ss ago",
        {QString::number(double(elapsed.nsecsElapsed()) / 1e6, 'f', 1), QString::number(payload->projects.size()),
         QString::number(payload->activeTasks.size()), QString::number(payload->focusTasks.size()),
         QString::number(payload->ranks.size()), QString::number(savedSecondsAgo, 'f', 0)});
}
