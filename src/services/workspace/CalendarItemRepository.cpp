/*
 * Builds one backend query per call against the calendar items table and awaits it on the shared
 * client, decoding returned rows into CalendarItem. Reads and inserts decode straight from the
 * response. Update turns the patch into its JSON and hands it to updateRow. Remove goes through
 * SingleRowWrite, so a delete that touches no row throws.
 */
#include "services/workspace/CalendarItemRepository.h"

#include "platform/backend/BackendClient.h"
#include "services/workspace/SingleRowWrite.h"

using zelvor::backend::Returning;
using zelvor::backend::SortDirection;

namespace {

const QString table = QStringLiteral("calendar_items");

CalendarItem decodeItem(const JsonView &row)
{
    return CalendarItem::fromJson(row);
}

} // namespace

CalendarItemRepository::CalendarItemRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<CalendarItem>> CalendarItemRepository::fetchAll()
{
    auto query = m_client.from(table);
    query.select().order(QStringLiteral("start_date"), SortDirection::Ascending);
    const auto response = co_await m_client.rest().execute(query);
    co_return response.listOf<CalendarItem>();
}

QCoro::Task<CalendarItem> CalendarItemRepository::insert(CalendarItemInsertPayload payload)
{
    auto query = m_client.from(table);
    // Asking for the representation together with single() makes the backend return the stored
    // row, so values the backend filled in come back; a response that is not exactly one row
    // fails.
    query.insert(payload.toJson()).returning(Returning::Representation).select().single();
    const auto response = co_await m_client.rest().execute(query);
    co_return response.row(decodeItem);
}

QCoro::Task<CalendarItem> CalendarItemRepository::update(QUuid id, const CalendarItemPatch &patch)
{
    return updateRow(id, patch.toJson());
}

QCoro::Task<CalendarItem> CalendarItemRepository::updateRow(QUuid id, Json patch)
{
    auto query = m_client.from(table);
    // The id filter combined with single() is what makes an unknown or forbidden id fail rather
    // than return an empty result.
    query.update(std::move(patch)).eq(QStringLiteral("id"), id).returning(Returning::Representation).select().single();
    const auto response = co_await m_client.rest().execute(query);
    co_return response.row(decodeItem);
}

QCoro::Task<void> CalendarItemRepository::remove(QUuid id)
{
    auto query = m_client.from(table);
    query.remove().eq(QStringLiteral("id"), id);
    co_await SingleRowWrite::send(m_client, std::move(query), WorkspaceWriteError::Kind::calendarItemDeletion);
}
