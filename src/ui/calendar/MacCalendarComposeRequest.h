#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>

// The page's request for the new-event sheet: a day and, from a time-grid slot, an hour. Two
// requests for the same day and hour are the same sheet.
struct MacCalendarComposeRequest {
    Timestamp day;
    std::optional<int> hour;

    // The day's seconds since 2001-01-01 UTC, "-", and the hour or "default": "786150000.0-14".
    QString id() const;

    friend bool operator==(const MacCalendarComposeRequest &, const MacCalendarComposeRequest &) = default;
};
