#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>
#include <string>
#include <string_view>

// The text forms of timestamps that the backend and its realtime feed speak.
class TimestampText {
public:
    // The backend's timestamp text in table rows and procedure results, e.g.
    // "2026-01-02T03:04:05.123456+00:00": "T", "t" or a space between date and time; 0 to 9
    // fraction digits (digits past the microsecond are dropped); zone "Z", "+hh:mm", "+hhmm",
    // "+hh" or "+hh:mm:ss", or none, which reads as UTC (columns without a zone hold UTC).
    static std::optional<Timestamp> parseBackend(std::string_view text);

    // The realtime feed's rule, tried in order: an internet date-time (RFC 3339, "T", zone "Z"
    // or "+hh:mm") with fractional seconds, the same without; then "yyyy-MM-ddTHH:mm:ss" with
    // or without a fraction and without a zone, read as UTC.
    static std::optional<Timestamp> parseRealtime(std::string_view text);

    // "yyyy-MM-ddTHH:mm:ss.ffffff+00:00": always UTC, always six fraction digits, which both
    // parsers read back exactly.
    static std::string formatBackend(Timestamp timestamp);
    static QString formatBackendString(Timestamp timestamp);
};
