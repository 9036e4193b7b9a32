/*
 * Writes a cached payload into the workspace state, replacing each field it covers, and logs the
 * timing. Project id sets are rebuilt by classifying each project against the cached owner. Task
 * lists are rebuilt in their store orders. Ranks and working rows are cut down to the tasks the
 * state now holds. The state is marked as coming from disk, which keeps the save scheduler from
 * writing it back.
 */
#include "store/MacCacheHydration.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataCachePayload.h"
#include "store/MacWorkspaceScope.h"
#include "store/MacWorkspaceState.h"
#include "store/TaskListOrder.h"

#include <QtCore/QElapsedTimer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

void fill(const MacDataCachePayload &payload, MacWorkspaceState &state)
{
    state.projects = payload.projects;
    // Cleared before reclassifying, so ids from an earlier state cannot linger.
    state.knownProjectIds.clear();
    state.visibleProjectIds.clear();
    state.personalProjectIds.clear();
    for (const Project &project : state.projects)
        state.classifyProject(project, payload.ownerId);

    state.activeTasks = StoreList<TaskItem>::fromList(payload.activeTasks, &TaskListOrder::openTask);
    state.focusTasks = StoreList<TaskItem>::fromList(payload.focusTasks, &TaskListOrder::focus);
    // Reset first, so a payload without completed tasks leaves none rather than the previous list.
    state.recentlyCompletedTasks.reset();
    if (payload.recentlyCompletedTasks)
        state.recentlyCompletedTasks =
            StoreList<TaskItem>::fromList(*payload.recentlyCompletedTasks, &TaskListOrder::completion);
    // Missing personal lists load as empty, but personalTasksReady stays false, so they still
    // count as not loaded.
    state.personalActiveTasks = StoreList<TaskItem>::fromList(payload.personalActiveTasks.value_or(QList<TaskItem>()),
                                                              &TaskListOrder::openTask);
    state.personalFocusTasks =
        StoreList<TaskItem>::fromList(payload.personalFocusTasks.value_or(QList<TaskItem>()), &TaskListOrder::focus);
    state.personalTasksReady = payload.personalActiveTasks.has_value() && payload.personalFocusTasks.has_value();

    const QSet<QUuid> held = state.heldTaskIds();
    // Ranks are kept only for held tasks, and working rows only for held tasks whose rank key
    // survived.
    state.ranks = MacWorkspaceScope::heldRanks(StoreList<TaskPipelineRank>::fromList(payload.ranks), held);
    QSet<QString> rankKeys;
    for (const TaskPipelineRank &rank : state.ranks)
        rankKeys.insert(rank.id());
    state.pipelineWorking = MacWorkspaceScope::heldWorkingRows(
        StoreList<TaskPipelineWorking>::fromList(payload.pipelineWorking.value_or(QList<TaskPipelineWorking>())), held,
        rankKeys);
    state.pipelineWorkingReady = payload.pipelineWorking.has_value();

    state.orgName = payload.orgName;
    state.checkInsEnabled = payload.checkInsEnabled;
    state.checkInsPageNote = payload.checkInsPageNote;
    state.smartFilterVisibility = payload.smartFilterVisibility;
    state.organizationOwnerId = payload.organizationOwnerId;
    // With isFromDisk set, scheduleCacheSave does nothing until fresh data replaces the state.
    state.isFromDisk = true;
    state.diskSavedAt = payload.savedAt;
}

} // namespace

void MacCacheHydration::writeInto(const MacDataCachePayload &payload, MacWorkspaceState &state, Timestamp now)
{
    QElapsedTimer elapsed;
    elapsed.start();
    fill(payload, state);
    // Microseconds between the save and now, as fractional seconds for the log.
    const double savedSecondsAgo = double(payload.savedAt.microsTo(now)) / Timestamp::microsPerSecond;
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        // The two fixed-precision numbers arrive formatted, so they take plain text placeholders.
        u"macOS store hydrated from disk in %{public}sms: %{public}ld project(s), %{public}ld active, "
        u"%{public}ld focus, %{public}ld rank(s), saved %{public}ss ago",
        {QString::number(double(elapsed.nsecsElapsed()) / 1e6, 'f', 1), QString::number(payload.projects.size()),
         QString::number(payload.activeTasks.size()), QString::number(payload.focusTasks.size()),
         QString::number(payload.ranks.size()), QString::number(savedSecondsAgo, 'f', 0)});
}

void MacCacheHydration::logCold()
{
    qCDebug(AppLog::ui()).noquote() << "macOS store cold: no usable cache";
}
