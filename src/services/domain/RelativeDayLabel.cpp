/*
 * Collects up to three parts in a list and joins them, so an absent part leaves no stray
 * separator.
 */
#include "services/domain/RelativeDayLabel.h"

#include "services/domain/DateTemplateFormat.h"
#include "services/domain/TextTrimming.h"

#include <QtCore/QStringList>

namespace {

std::optional<QString> relativeWord(QDate day, QDate today)
{
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(1))
        return QStringLiteral("Tomorrow");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return std::nullopt;
}

} // namespace

QString relativeDayLabel(Timestamp date, Timestamp now, const std::optional<QString> &extra,
                         const CalendarContext &calendar)
{
    // Both moments become calendar days first, so the relative word compares days, not 24-hour
    // spans: now at 23:50 and a date at 00:10 the next day give "Tomorrow".
    const QDate day = calendar.day(date);
    const QDate today = calendar.day(now);

    QStringList parts;
    if (const std::optional<QString> word = relativeWord(day, today))
        parts.append(*word);
    const QString dateTemplate = day.year() == today.year() ? QStringLiteral("MMMd") : QStringLiteral("MMMdy");
    parts.append(formatDateFromTemplate(day, dateTemplate, calendar.locale()));
    if (extra) {
        // An extra that is blank after trimming adds no part.
        const QString trimmedExtra = fullyTrimmed(*extra);
        if (!trimmedExtra.isEmpty())
            parts.append(trimmedExtra);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}
