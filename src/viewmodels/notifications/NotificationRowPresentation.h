#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "services/domain/RelativeTimeFormatter.h"

#include <QtCore/QString>

class RelativeTimeFormatter;

// What a notification row shows beyond the row's own fields, shared by the Notifications page
// and the bell's popover: where a click goes, how old the notification is, and the fallbacks
// for a notification without a sender.
namespace NotificationRowPresentation {

// "Go to task" for a notification about a task, "Go to project" for one about a project; empty
// when the row cannot be opened, which then has no tooltip.
QString openTooltip(bool canOpen, bool hasTask);
// The short relative age ("5 min. ago") of `createdAt` at `now`; never in the future.
QString relativeTime(Timestamp createdAt, Timestamp now, const RelativeTimeFormatter &formatter);
// The creation time as the relative age's tooltip: the abbreviated date and the short time.
QString timeTooltip(Timestamp createdAt, const CalendarContext &calendar);
// The tooltip of the bell circle that stands in for a missing sender.
inline QString systemSenderTooltip()
{
    return QStringLiteral("From Zelvor");
}
// The fill opacity of the mark-read square, deeper while its row is hovered.
double markReadFillOpacity(bool rowHovered);

} // namespace NotificationRowPresentation
