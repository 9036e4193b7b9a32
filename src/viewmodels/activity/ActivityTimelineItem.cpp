/*
 * Derives a timeline entry's key, sort time and author from whichever of its two rows it holds.
 * Each accessor tests checkIn() first, so event() is dereferenced only when the variant holds an
 * event.
 */
#include "viewmodels/activity/ActivityTimelineItem.h"

#include "platform/foundation/UuidText.h"

#include <limits>

QString ActivityTimelineItem::id() const
{
    if (const CheckIn *row = checkIn())
        return QStringLiteral("check-in-") + UuidText::upper(row->id);
    const ActivityEvent &row = *event();
    return QStringLiteral("event-") + (row.id ? UuidText::upper(*row.id) : QStringLiteral("?")) + u'-'
        + UuidText::upper(row.targetId) + u'-' + row.action;
}

Timestamp ActivityTimelineItem::date() const
{
    if (const CheckIn *row = checkIn())
        return row->createdAt;
    // An event without createdAt gets the smallest representable timestamp, so a newest-first sort
    // puts it after every dated row.
    return event()->createdAt.value_or(Timestamp::fromMicros(std::numeric_limits<qint64>::min()));
}

bool ActivityTimelineItem::hasTime() const
{
    // A check-in's createdAt is not optional, so only events can lack a time.
    return checkIn() || event()->createdAt.has_value();
}

const QUuid &ActivityTimelineItem::userId() const
{
    return checkIn() ? checkIn()->userId : event()->userId;
}
