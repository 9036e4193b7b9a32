#include "viewmodels/notifications/NotificationRowPresentation.h"

#include "services/domain/DateTemplateFormat.h"

#include <algorithm>

namespace NotificationRowPresentation {

QString openTooltip(bool canOpen, bool hasTask)
{
    if (!canOpen)
        return {};
    return hasTask ? QStringLiteral("Go to task") : QStringLiteral("Go to project");
}

QString relativeTime(Timestamp createdAt, Timestamp now, const RelativeTimeFormatter &formatter)
{
    // A row says how long ago something happened. A creation time at or after `now` (the server's
    // clock a little ahead of ours) reads as a moment ago, not "in 3 sec.": the formatter words
    // any time a millisecond or less in the past that way.
    const Timestamp shown = std::min(createdAt, now.addMicros(-Timestamp::microsPerMilli));
    return formatter.localizedString(shown.toQDateTime(), now.toQDateTime());
}

QString timeTooltip(Timestamp createdAt, const CalendarContext &calendar)
{
    const QDateTime local = calendar.localDateTime(createdAt);
    return formatDateFromTemplate(local.date(), QStringLiteral("MMMdy"), calendar.locale()) + QStringLiteral(", ")
        + calendar.locale().toString(local.time(), QLocale::ShortFormat);
}

double markReadFillOpacity(bool rowHovered)
{
    return rowHovered ? 0.18 : 0.09;
}

} // namespace NotificationRowPresentation
