/*
 * Picks the largest unit in the table that fits the distance between two moments. It then formats
 * the whole count of that unit with ICU's long-style relative formatter. If ICU fails, it falls
 * back to the locale's short date-time.
 */
#include "store/FullRelativeTimeText.h"

#include "services/domain/IcuLocaleName.h"

#include <unicode/reldatefmt.h>

#include <array>
#include <memory>

namespace {

struct UnitSpan {
    qint64 seconds;
    URelativeDateTimeUnit unit;
};

// Ordered from largest to smallest; a month counts as 30 days and a year as 365.
constexpr std::array<UnitSpan, 7> units{{
    {365 * 86400, UDAT_REL_UNIT_YEAR},
    {30 * 86400, UDAT_REL_UNIT_MONTH},
    {7 * 86400, UDAT_REL_UNIT_WEEK},
    {86400, UDAT_REL_UNIT_DAY},
    {3600, UDAT_REL_UNIT_HOUR},
    {60, UDAT_REL_UNIT_MINUTE},
    {1, UDAT_REL_UNIT_SECOND},
}};

} // namespace

QString FullRelativeTimeText::format(Timestamp moment, Timestamp relativeTo, const QLocale &locale)
{
    // Whole seconds from moment to relativeTo; the value is positive when moment lies in the past.
    const qint64 elapsed = moment.microsTo(relativeTo) / Timestamp::microsPerSecond;
    const qint64 distance = elapsed < 0 ? -elapsed : elapsed;
    UnitSpan span = units.back();
    for (const UnitSpan &candidate : units) {
        if (distance >= candidate.seconds) {
            span = candidate;
            break;
        }
    }
    // Integer division drops the remainder, and a past moment gets a negative amount. For example,
    // 5400 s picks the hour: 5400 / 3600 = 1, negated to -1, which ICU words as "1 hour ago". A
    // distance of 0 keeps the second unit and yields 0.
    const double amount = double(distance / span.seconds) * (elapsed > 0 ? -1 : 1);

    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(icuLocaleName(locale).constData()), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        formatter.formatNumeric(amount, span.unit, text, status);
    if (U_FAILURE(status))
        return locale.toString(moment.toQDateTime(), QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
