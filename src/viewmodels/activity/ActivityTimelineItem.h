#pragma once

#include "models/ActivityEvent.h"
#include "models/CheckIn.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <variant>

// One entry of the activity timeline: an activity event or a daily check-in, carried whole.
class ActivityTimelineItem {
public:
    explicit ActivityTimelineItem(ActivityEvent event) : m_row(std::move(event)) { }
    explicit ActivityTimelineItem(CheckIn checkIn) : m_row(std::move(checkIn)) { }

    const ActivityEvent *event() const { return std::get_if<ActivityEvent>(&m_row); }
    const CheckIn *checkIn() const { return std::get_if<CheckIn>(&m_row); }

    // "check-in-<id>", or "event-<id or ?>-<target id>-<action as stored>", ids upper-case. Two
    // events without an id that share target and action read the same.
    QString id() const;
    // When it happened; an event without a time sorts as the distant past.
    Timestamp date() const;
    // Whether it carries a time of its own to show.
    bool hasTime() const;
    const QUuid &userId() const;

    friend bool operator==(const ActivityTimelineItem &, const ActivityTimelineItem &) = default;

private:
    std::variant<ActivityEvent, CheckIn> m_row;
};
