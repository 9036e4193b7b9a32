/*
 * Converts timestamps, UUIDs, text and due days into the Json values and filter values that the
 * repositories send. Each optional variant turns an absent value into Json null and otherwise
 * calls its plain counterpart.
 */
#include "services/tasks/BackendPayload.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QDateTime>

Json BackendPayload::date(Timestamp time)
{
    // Whole milliseconds, rounded towards the past, as the backend's writers expect.
    const QDateTime utc = Timestamp::fromMillis(time.millis()).toQDateTime(QTimeZone::utc());
    // The pattern writes no offset, so the text is right only because the conversion above fixed
    // the zone to UTC; 14:05:09.250 UTC gives a time part of 14:05:09.250.
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString();
}

Json BackendPayload::optionalDate(const std::optional<Timestamp> &time)
{
    return time ? date(*time) : Json(nullptr);
}

Json BackendPayload::uuid(const QUuid &id)
{
    return UuidText::upperUtf8(id);
}

Json BackendPayload::uuids(const QList<QUuid> &ids)
{
    Json array = Json::array();
    for (const QUuid &id : ids)
        array.push_back(uuid(id));
    return array;
}

Json BackendPayload::text(const QString &text)
{
    return text.toStdString();
}

Json BackendPayload::optionalText(const std::optional<QString> &value)
{
    return value ? text(*value) : Json(nullptr);
}

QString BackendPayload::dueDayKey(Timestamp time, const QTimeZone &zone)
{
    const QDate day = time.toQDateTime(zone).date();
    // Zero padding keeps every key the same width, so month 7 day 3 gives "-07-03".
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

Json BackendPayload::optionalDueDayKey(const std::optional<Timestamp> &time)
{
    return time ? text(dueDayKey(*time)) : Json(nullptr);
}

QList<zelvor::backend::FilterValue> BackendPayload::filterValues(const QList<QUuid> &ids)
{
    QList<zelvor::backend::FilterValue> values;
    values.reserve(ids.size());
    for (const QUuid &id : ids)
        values.append(zelvor::backend::FilterValue(id));
    return values;
}
