#include "platform/foundation/Timestamp.h"

#include <QtCore/QHashFunctions>

#include <cmath>

namespace {
// Beyond about 292,000 years the microseconds no longer fit in 64 bits.
constexpr double maxSeconds = 9.2e12;
} // namespace

std::optional<Timestamp> Timestamp::fromSecondsDouble(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxSeconds)
        return std::nullopt;
    // Split off the whole seconds first: the subtraction is exact, and the fraction alone
    // scales to microseconds without losing the digits a single multiplication would.
    const double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    const qint64 micros = static_cast<qint64>(whole) * microsPerSecond + std::llround(fraction * 1e6);
    return Timestamp(micros);
}

std::optional<Timestamp> Timestamp::fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    return fromMillis(dateTime.toMSecsSinceEpoch());
}

double Timestamp::toSecondsDouble() const
{
    // One correctly rounded division gives the double nearest to the exact value.
    return static_cast<double>(micros_) / 1e6;
}

QDateTime Timestamp::toQDateTime(const QTimeZone &zone) const
{
    return QDateTime::fromMSecsSinceEpoch(millis(), zone);
}

size_t qHash(Timestamp timestamp, size_t seed) noexcept
{
    return qHash(timestamp.micros(), seed);
}
