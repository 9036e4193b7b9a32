/*
 * Converts between microsecond timestamps and UTC calendar fields using integer arithmetic on days
 * since 1970-01-01. fromTimestamp uses floor division to split a timestamp into whole days and a
 * second of the day, then turns the days into a date through civilFromDays. toTimestamp goes back
 * through daysFromCivil and subtracts the zone offset.
 */
#include "platform/foundation/CivilDateTime.h"

namespace {
constexpr qint64 secondsPerDay = 86'400;

// Rounds toward negative infinity so that moments before 1970 land in the earlier day: for
// floorDiv(-7, 2), C++ division gives -3, and because the remainder is non-zero and the signs
// differ the result is -4.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
} // namespace

int CivilDateTime::daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1...12, so isValid rejects every day in it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Howard Hinnant's days_from_civil: exact for every proleptic Gregorian date.
qint64 CivilDateTime::daysFromCivil(int year, int month, int day)
{
    // Counts years from March, so February comes last and its leap day ends the year; January and
    // February belong to the year before.
    const qint64 y = static_cast<qint64>(year) - (month <= 2 ? 1 : 0);
    const qint64 era = floorDiv(y, 400);
    const qint64 yearOfEra = y - era * 400;
    const qint64 shiftedMonth = month > 2 ? month - 3 : month + 9;
    const qint64 dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

void CivilDateTime::civilFromDays(qint64 days, int &year, int &month, int &day)
{
    const qint64 z = days + 719'468;
    const qint64 era = floorDiv(z, 146'097);
    const qint64 dayOfEra = z - era * 146'097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

CivilDateTime CivilDateTime::fromTimestamp(Timestamp timestamp)
{
    const qint64 micros = timestamp.micros();
    // For micros -1, seconds is -1 and days is -1 (1969-12-31), so secondOfDay is 86399 (23:59:59)
    // and micros is 999999.
    const qint64 seconds = floorDiv(micros, Timestamp::microsPerSecond);
    const qint64 days = floorDiv(seconds, secondsPerDay);
    const qint64 secondOfDay = seconds - days * secondsPerDay;

    CivilDateTime result;
    civilFromDays(days, result.year, result.month, result.day);
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay % 3600 / 60);
    result.second = static_cast<int>(secondOfDay % 60);
    result.micros = static_cast<int>(micros - seconds * Timestamp::microsPerSecond);
    return result;
}

Timestamp CivilDateTime::toTimestamp(int offsetSeconds) const
{
    const qint64 days = daysFromCivil(year, month, day);
    // Fields reading 12:00 at offset 3600 give 11:00 UTC.
    const qint64 seconds = days * secondsPerDay + hour * 3600 + minute * 60 + second - offsetSeconds;
    return Timestamp::fromMicros(seconds * Timestamp::microsPerSecond + micros);
}

bool CivilDateTime::isValid() const
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23
        && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && micros >= 0 && micros <= 999'999;
}
