#pragma once

#include <QString>

#include <optional>

// Reads the timestamp texts PostgreSQL writes ("2024-05-01T12:30:45.123456+00:00",
// "2024-05-01 12:30:45", "2024-05-01") as microseconds since 1970 UTC; no zone means UTC.
namespace TimestampText {
std::optional<qint64> toMicros(const QString &text);
}
