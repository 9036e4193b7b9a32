#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QUuid>

#include <optional>

// A clicked notification's request to reveal a calendar occurrence.
struct MacCalendarReveal {
    QUuid itemId;
    std::optional<Timestamp> occurrenceStart;
    QUuid activationId;

    friend bool operator==(const MacCalendarReveal &, const MacCalendarReveal &) = default;
};
