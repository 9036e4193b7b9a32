/*
 * Resolves a notification's task by fetching its row and placing it in the store. Readiness for
 * the user is checked before the fetch and again after it, because the store may change while the
 * coroutine waits. A failure or lost readiness becomes retry, never unavailable.
 */
#include "store/MacNotificationTaskResolver.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

MacNotificationTaskResolution retry()
{
    return {MacNotificationTaskResolution::retry, std::nullopt};
}

} // namespace

MacNotificationTaskResolver::MacNotificationTaskResolver(MacDataStore &store, FetchTask fetchTask)
    : m_store(&store), m_fetchTask(std::move(fetchTask))
{
}

bool MacNotificationTaskResolver::isReadyFor(const QUuid &user) const
{
    return m_store && m_store->ownerId() == user && m_store->phase().is(MacDataStore::Phase::ready)
        && !m_store->state().authorizationInvalidated;
}

QCoro::Task<MacNotificationTaskResolution>
MacNotificationTaskResolver::resolveNotificationTask(QUuid taskId, std::optional<QUuid> expectedProjectId, QUuid user)
{
    // A missing fetch function also answers retry, leaving the caller free to ask again.
    if (!isReadyFor(user) || !m_fetchTask)
        co_return retry();
    std::optional<TaskItem> row;
    std::exception_ptr failure;
    try {
        row = co_await m_fetchTask(taskId);
    } catch (...) {
        failure = std::current_exception();
    }
    // The exception is logged and not rethrown; a failed fetch says nothing about whether the task
    // exists.
    if (failure) {
        qCCritical(AppLog::push()).noquote()
            << formatLogMessage(u"Deferred macOS notification task resolution after fetch failure: %{public}s",
                                {zelvor::logging::exceptionText(failure)});
        co_return retry();
    }
    // The workspace may have been reset, reloaded or revoked while the row was on its way.
    if (!isReadyFor(user))
        co_return retry();
    if (!row)
        co_return MacNotificationTaskResolution{MacNotificationTaskResolution::unavailable, std::nullopt};
    // When the row's project differs from the one the notification expected, the store gets the
    // row through upsertMovedTask with the expected project.
    if (!expectedProjectId || *expectedProjectId == row->projectId)
        m_store->upsertTask(*row);
    else
        m_store->upsertMovedTask(*row, *expectedProjectId);
    co_return MacNotificationTaskResolution::makeFound(*row);
}
