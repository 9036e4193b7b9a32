/*
 * Converts typed values into the wire text a filter sends.
 */
#include "platform/backend/FilterValue.h"

#include <QTimeZone>

namespace zelvor::backend {

FilterValue::FilterValue(const QUuid &uuid) : m_text(uuid.toString(QUuid::WithoutBraces).toUpper())
{
}

// Seventeen significant digits make 0.1 render as 0.10000000000000001.
FilterValue::FilterValue(double value) : m_text(QString::number(value, 'g', 17))
{
}

// Converted to UTC first, so 14:30 in UTC+2 renders as 12:30:00.000Z.
FilterValue::FilterValue(const QDateTime &instant)
    : m_text(instant.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")))
{
}

FilterValue::FilterValue(Timestamp instant)
    : FilterValue(QDateTime::fromMSecsSinceEpoch(instant.millis(), QTimeZone::utc()))
{
}

} // namespace zelvor::backend
