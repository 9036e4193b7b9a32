/*
 * Queries and writes check-ins and their follow-up lines through the shared backend client,
 * embedding each check-in's updates in every check-in it reads or inserts. Both fetches filter by
 * organisation name; the day view also filters by the date string that localCalendarDate produces,
 * so inserts must use the same formatting for a check-in to show up on its day. Deletes go through
 * SingleRowWrite, and inserts return the stored row decoded.
 */
#include "services/workspace/CheckInRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonValue.h"
#include "services/workspace/SingleRowWrite.h"

#include <QtCore/QDate>

using zelvor::backend::Returning;
using zelvor::backend::SortDirection;

namespace {

const QString checkIns = QStringLiteral("check_ins");
// Embedded select: every column of the check-in plus its related check_in_updates rows with three
// columns each, so a decoded check-in carries its follow-up lines.
const QString withUpdates = QStringLiteral("*, check_in_updates ( id, message, created_at )");

CheckIn decodeCheckIn(const JsonView &row)
{
    return CheckIn::fromJson(row);
}

// Ids go through the shared JsonValue encoder, so every uuid sent here has the same text form as
// elsewhere in the client.
Json uuidJson(const QUuid &id)
{
    return JsonValue<QUuid>::encode(id, TimestampFormat::backendText);
}

} // namespace

CheckInRepository::CheckInRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<CheckIn>> CheckInRepository::fetchForDay(QString organizationName, QString localCalendarDate)
{
    auto query = m_client.from(checkIns);
    query.select(withUpdates)
        .eq(QStringLiteral("organization_name"), organizationName)
        .eq(QStringLiteral("local_calendar_date"), localCalendarDate)
        .order(QStringLiteral("created_at"), SortDirection::Ascending);
    co_return (co_await m_client.rest().execute(query)).listOf<CheckIn>();
}

QCoro::Task<QList<CheckIn>> CheckInRepository::fetchRecent(QString organizationName, int limit)
{
    // The newest first, with the backend stopping at `limit` rows; day boundaries play no part, so
    // one call can span several days.
    auto query = m_client.from(checkIns);
    query.select(withUpdates)
        .eq(QStringLiteral("organization_name"), organizationName)
        .order(QStringLiteral("created_at"), SortDirection::Descending)
        .limit(limit);
    co_return (co_await m_client.rest().execute(query)).listOf<CheckIn>();
}

QCoro::Task<void> CheckInRepository::remove(QUuid id)
{
    auto query = m_client.from(checkIns);
    query.remove().eq(QStringLiteral("id"), id);
    co_await SingleRowWrite::send(m_client, std::move(query), WorkspaceWriteError::Kind::checkInDeletion);
}

QCoro::Task<CheckIn> CheckInRepository::insert(QUuid userId, QString organizationName, QString message,
                                               QString localCalendarDate)
{
    Json row = Json::object();
    row["user_id"] = uuidJson(userId);
    row["organization_name"] = organizationName.toStdString();
    row["message"] = message.toStdString();
    row["local_calendar_date"] = localCalendarDate.toStdString();
    auto query = m_client.from(checkIns);
    // Selecting withUpdates on the insert gives the returned check-in the same shape as the
    // fetched ones.
    query.insert(std::move(row)).returning(Returning::Representation).select(withUpdates).single();
    const auto response = co_await m_client.rest().execute(query);
    co_return response.row(decodeCheckIn);
}

QCoro::Task<CheckInUpdate> CheckInRepository::insertUpdate(QUuid checkInId, QUuid userId, QString message)
{
    Json row = Json::object();
    row["check_in_id"] = uuidJson(checkInId);
    row["user_id"] = uuidJson(userId);
    row["message"] = message.toStdString();
    auto query = m_client.from(QStringLiteral("check_in_updates"));
    // Only the three columns CheckInUpdate decodes are asked back; check_in_id and user_id are
    // sent but not returned.
    query.insert(std::move(row))
        .returning(Returning::Representation)
        .select(QStringLiteral("id, message, created_at"))
        .single();
    const auto response = co_await m_client.rest().execute(query);
    co_return response.row([](const JsonView &json) { return CheckInUpdate::fromJson(json); });
}

QString CheckInRepository::localCalendarDate(Timestamp time, const QTimeZone &zone)
{
    // QDate works in the proleptic Gregorian calendar; the digits are written by hand so no
    // locale can change them.
    const QDate day = time.toQDateTime(zone).date();
    // Each part is zero-padded to a fixed width, e.g. 5 March 2024 becomes "2024-03-05" and year
    // 987 becomes "0987".
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}
