/*
 * Reads and writes the text forms of calendar dates. parse tries the strict date-time pattern only
 * on text holding a capital "T" and falls back to the date-only reading whenever that fails.
 * format writes UTC in whole seconds, and dayKey writes a local day as zero-padded year-month-day.
 */
#include "viewmodels/calendar/CalendarWireDate.h"
#include "platform/foundation/CalendarWallTime.h"

#include "platform/foundation/CivilDateTime.h"

#include <QtCore/QRegularExpression>

#include <limits>

namespace {

// RFC 3339 with a capital "T" and a zone designator: Qt's own ISO reader also takes text without
// a zone (as local time) and a lower-case "t", which must fall back to the date-only reading.
const QRegularExpression &internetDateTime()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(?:(Z)|([+-])(\d{2}):(\d{2}))$)"));
    return pattern;
}

std::optional<Timestamp> parseDateTime(QStringView text)
{
    const QRegularExpressionMatch match = internetDateTime().match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    CivilDateTime civil{number(1), number(2), number(3), number(4), number(5), number(6), 0};
    // The fraction is cut to six digits and padded with zeros on the right, so ".5" becomes 500000
    // microseconds and ".1234567" becomes 123456.
    const QString fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
    civil.micros = match.captured(7).isEmpty() ? 0 : fraction.toInt();
    if (!civil.isValid())
        return std::nullopt;
    int offset = 0;
    // Group 8 holds "Z". When it is empty, the text ended in a numeric offset, which is turned
    // into signed seconds: "-05:30" gives -19800.
    if (match.capturedLength(8) == 0) {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 60 + minutes) * 60 * (match.capturedView(9) == u"-" ? -1 : 1);
    }
    return civil.toTimestamp(offset);
}

// A piece reads when it is an optional sign followed by digits only, within 64 bits.
std::optional<qint64> integerPiece(QStringView piece)
{
    QStringView digits = piece;
    // The sign is skipped only for the digit check; toLongLong still reads it, and it fails on
    // values beyond 64 bits.
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<Timestamp> parseDateOnly(QStringView text, const CalendarContext &calendar)
{
    QList<qint64> numbers;
    // Only the first ten characters count, and empty pieces are skipped. A piece that is not an
    // integer is dropped rather than failing the text, but the text still needs exactly three
    // readable pieces; for "2026-03-05" those are 2026, 3 and 5.
    for (QStringView piece : text.left(10).split(u'-', Qt::SkipEmptyParts)) {
        if (const auto number = integerPiece(piece))
            numbers.append(*number);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    for (qint64 number : numbers) {
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    const QDate day{int(numbers[0]), int(numbers[1]), int(numbers[2])};
    return CalendarWallTime::wallTime(calendar, day, QTime(12, 0));
}

} // namespace

namespace CalendarWireDate {

std::optional<Timestamp> parse(QStringView text, const CalendarContext &calendar)
{
    // A lower-case "t" never reaches the date-time reading: "2026-03-05t09:00:00Z" reads as noon
    // of March 5.
    if (text.contains(u'T')) {
        if (const auto instant = parseDateTime(text))
            return instant;
    }
    return parseDateOnly(text, calendar);
}

QString format(Timestamp time)
{
    const CivilDateTime civil = CivilDateTime::fromTimestamp(time);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", civil.year, civil.month, civil.day, civil.hour,
                             civil.minute, civil.second);
}

QString dayKey(QDate day)
{
    // An invalid day is written as "0000-00-00".
    return QString::asprintf("%04d-%02d-%02d", day.isValid() ? day.year() : 0, day.isValid() ? day.month() : 0,
                             day.isValid() ? day.day() : 0);
}

QString dayKey(Timestamp time, const CalendarContext &calendar)
{
    return dayKey(calendar.day(time));
}

} // namespace CalendarWireDate
