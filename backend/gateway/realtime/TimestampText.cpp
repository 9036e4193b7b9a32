/*
 * Converts a date with an optional time, fraction and zone offset into microseconds since 1970
 * UTC. It returns nullopt when the pattern rejects the text or the date or time is impossible.
 */
#include "TimestampText.h"

#include <QDate>
#include <QRegularExpression>

std::optional<qint64> TimestampText::toMicros(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // A second of 60 is accepted and counts as the first second of the next minute.
    if (hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    // Pads or cuts the fraction to six digits: ".5" gives 500000, ".1234567" gives 123456, and no
    // fraction gives 0.
    const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
    qint64 offsetSeconds = 0;
    const QString zone = m.captured(8);
    if (!zone.isEmpty() && zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        // "+0530" and "+05:30" both give 5*3600+30*60 = 19800 seconds, which is subtracted below
        // to reach UTC; "-05" gives -18000.
        offsetSeconds = digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60;
        if (zone.startsWith(QLatin1Char('-')))
            offsetSeconds = -offsetSeconds;
    }
    const qint64 days = QDate(1970, 1, 1).daysTo(date);
    const qint64 seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * 1000000 + fraction.toLongLong();
}
