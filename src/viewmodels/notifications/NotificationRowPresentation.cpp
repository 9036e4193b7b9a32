#include "viewmodels/notifications/NotificationRowPresentation.h"

#include "services/domain/DateTemplateFormat.h"
#include "services/domain/RelativeTimeFormatter.h"

namespace NotificationRowPresentation {

QString openTooltip(bool canOpen, bool hasTask)
{
    if (!canOpen)
        return {};
    return hasTask ? QStringLiteral("Go to task") : QStringLiteral("Go to project");
}

QString relativeTime(Timestamp createdAt, Timestamp now, const RelativeTimeFormatter &formatter)
{
    return formatter.localizedString(createdAt.toQDateTime(), now.toQDateTime());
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
