#include "store/MacNotificationTaskResolver.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

MacNotificationTaskResolution retry()
{
    return {MacNotificationTaskResolution::retry, std::nullopt};
}

QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return {};
    }
}

} // namespace

MacNotificationTaskResolver::MacNotificationTaskResolver(MacDataStore &store, FetchTask fetchTask)
    : m_store(&store), m_fetchTask(std::move(fetchTask))
{
}

bool MacNotificationTaskResolver::isReadyFor(const QUuid &user) const
{
    return m_store && m_store->ownerId == user && m_store->phase().is(MacDataStore::Phase::ready)
        && !m_store->authorizationInvalidated;
}

QCoro::Task<MacNotificationTaskResolution> MacNotificationTaskResolver::resolveNotificationTask(
    QUuid taskId, std::optional<QUuid> expectedProjectId, QUuid user)
{
    if (!isReadyFor(user) || !m_fetchTask)
        co_return retry();
    std::optional<TaskItem> row;
    std::exception_ptr failure;
    try {
        row = co_await m_fetchTask(taskId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCCritical(AppLog::push()).noquote() << formatLogMessage(
            u"Deferred macOS notification task resolution after fetch failure: %{public}s", {messageOf(failure)});
        co_return retry();
    }
    // The workspace may have been reset, reloaded or revoked while the row was on its way.
    if (!isReadyFor(user))
        co_return retry();
    if (!row)
        co_return MacNotificationTaskResolution{MacNotificationTaskResolution::unavailable, std::nullopt};
    if (!expectedProjectId || *expectedProjectId == row->projectId)
        m_store->upsertTask(*row);
    else
        upsertMovedTask(*m_store, *row, *expectedProjectId);
    co_return MacNotificationTaskResolution::makeFound(*row);
}

void MacNotificationTaskResolver::upsertMovedTask(MacDataStore &store, const TaskItem &task, const QUuid &earlierProjectId)
{
    const bool movable = store.phase().is(MacDataStore::Phase::ready) && !store.authorizationInvalidated
        && store.ownerId && task.projectId != earlierProjectId;
    if (movable) {
        const QSet<QUuid> ids{task.id};
        if (auto earlier = store.completedByProject.find(earlierProjectId); earlier != store.completedByProject.end())
            earlier->removeKeys(ids);
        const bool wasPersonal = store.personalProjectIds.contains(earlierProjectId);
        const bool isPersonal = store.personalProjectIds.contains(task.projectId);
        if (wasPersonal && !isPersonal) {
            store.personalActiveTasks.removeKeys(ids);
            store.personalFocusTasks.removeKeys(ids);
        } else if (!wasPersonal && isPersonal) {
            store.activeTasks.removeKeys(ids);
            store.focusTasks.removeKeys(ids);
            if (store.recentlyCompletedTasks)
                store.recentlyCompletedTasks->removeKeys(ids);
        }
    }
    store.upsertTask(task);
}
