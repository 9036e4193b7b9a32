/*
 * Reads and updates the user's notification rows on the shared backend client. setRead changes one
 * row by id through SingleRowWrite, so a missing or forbidden row throws. markAllRead filters on
 * the user and the unread flag and sends without a row check, so zero matching rows return
 * normally.
 */
#include "services/workspace/NotificationRepository.h"

#include "platform/backend/BackendClient.h"
#include "services/workspace/SingleKeyObject.h"
#include "services/workspace/SingleRowWrite.h"

using zelvor::backend::Returning;
using zelvor::backend::SortDirection;

namespace {
const QString notifications = QStringLiteral("notifications");
}

NotificationRepository::NotificationRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<AppNotification>> NotificationRepository::fetchNotifications(QUuid userId)
{
    auto query = m_client.from(notifications);
    query.select().eq(QStringLiteral("user_id"), userId).order(QStringLiteral("created_at"), SortDirection::Descending);
    const auto response = co_await m_client.rest().execute(query);
    co_return response.listOf<AppNotification>();
}

QCoro::Task<void> NotificationRepository::setRead(QUuid id, bool read)
{
    auto query = m_client.from(notifications);
    query.update(singleKeyObject("read", read)).eq(QStringLiteral("id"), id);
    co_await SingleRowWrite::send(m_client, std::move(query), WorkspaceWriteError::Kind::notificationChange);
}

QCoro::Task<void> NotificationRepository::markAllRead(QUuid userId)
{
    // Filtering on read = false leaves already-read rows alone, so repeating the call updates
    // nothing; the returned rows are not read.
    auto query = m_client.from(notifications);
    query.update(singleKeyObject("read", true))
        .eq(QStringLiteral("user_id"), userId)
        .eq(QStringLiteral("read"), false)
        .returning(Returning::Representation);
    co_await m_client.rest().execute(query);
}
