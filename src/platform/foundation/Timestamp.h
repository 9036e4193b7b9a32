#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtCore/QtGlobal>

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>

// A point in time: microseconds since 1970-01-01 00:00:00 UTC.
// Backend timestamps carry microseconds, so this keeps them exactly; QDateTime (milliseconds)
// is only used at the edges, for calendar arithmetic and display.
class Timestamp {
public:
    static constexpr qint64 microsPerSecond = 1'000'000;
    static constexpr qint64 microsPerMilli = 1'000;

    constexpr Timestamp() = default;

    static constexpr Timestamp fromMicros(qint64 micros) { return Timestamp(micros); }
    static constexpr Timestamp fromMillis(qint64 millis) { return Timestamp(millis * microsPerMilli); }
    static constexpr Timestamp fromSeconds(qint64 seconds) { return Timestamp(seconds * microsPerSecond); }
    // Seconds since 1970 with a fraction, rounded to the nearest microsecond. Gives nothing for
    // NaN, infinities and values outside the representable range.
    static std::optional<Timestamp> fromSecondsDouble(double seconds);
    // An invalid QDateTime gives nothing.
    static std::optional<Timestamp> fromQDateTime(const QDateTime &dateTime);

    constexpr qint64 micros() const { return micros_; }
    // Whole milliseconds, rounded towards the past.
    constexpr qint64 millis() const
    {
        return micros_ >= 0 ? micros_ / microsPerMilli : -((-micros_ + microsPerMilli - 1) / microsPerMilli);
    }
    // The nearest double; exact to the microsecond on a round trip through fromSecondsDouble
    // for every time between the years 1698 and 2242.
    double toSecondsDouble() const;
    QDateTime toQDateTime(const QTimeZone &zone = QTimeZone::utc()) const;

    constexpr Timestamp addMicros(qint64 micros) const { return Timestamp(micros_ + micros); }
    constexpr Timestamp addSeconds(qint64 seconds) const { return Timestamp(micros_ + seconds * microsPerSecond); }
    constexpr qint64 microsTo(Timestamp other) const { return other.micros_ - micros_; }

    friend constexpr bool operator==(Timestamp, Timestamp) = default;
    friend constexpr auto operator<=>(Timestamp, Timestamp) = default;

private:
    constexpr explicit Timestamp(qint64 micros) : micros_(micros) { }
    qint64 micros_ = 0;
};

size_t qHash(Timestamp timestamp, size_t seed = 0) noexcept;

template <>
struct std::hash<Timestamp> {
    size_t operator()(Timestamp timestamp) const noexcept { return std::hash<qint64>{}(timestamp.micros()); }
};
