/*
 * Wraps an ICU relative-date formatter behind the Icu struct, so the header needs no ICU include.
 * localizedString moves both moments into the stored zone and measures the calendar distance from
 * the earlier to the later with largestComponent. It hands that amount, negated for the past, to
 * ICU. Without a working formatter it returns the locale's short date-time text instead.
 */
#include "services/domain/RelativeTimeFormatter.h"

#include "services/domain/IcuLocaleName.h"

#include <unicode/reldatefmt.h>

#include <array>
#include <utility>

struct RelativeTimeFormatter::Icu {
    std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
};

namespace {

// Equal moments leave the default, zero seconds.
struct CalendarDistance {
    qint64 amount = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
};

// The largest non-zero calendar component between `from` and a later `to`, counted the way a
// calendar counts components: whole years, then whole months, then whole days (as weeks and
// days), then the remaining hours, minutes and seconds.
CalendarDistance largestComponent(const QDateTime &from, const QDateTime &to)
{
    // Each count is guessed from the date fields and lowered by one if adding it overshoots. From
    // 10:00 one day to 09:00 on the same day a year later, the year guess of 1 overshoots, so
    // years is 0 and months becomes 11.
    int years = to.date().year() - from.date().year();
    if (from.addYears(years) > to)
        --years;
    const QDateTime afterYears = from.addYears(years);

    int months = (to.date().year() - afterYears.date().year()) * 12 + to.date().month() - afterYears.date().month();
    if (afterYears.addMonths(months) > to)
        --months;
    const QDateTime afterMonths = afterYears.addMonths(months);

    qint64 days = afterMonths.date().daysTo(to.date());
    if (afterMonths.addDays(days) > to)
        --days;
    const qint64 seconds = afterMonths.addDays(days).secsTo(to);

    // Only the first non-zero entry counts, so smaller units are dropped: 10 days reads as 1 week,
    // and 1 hour 50 minutes as 1 hour.
    const std::array<CalendarDistance, 7> components{{
        {years, UDAT_REL_UNIT_YEAR},
        {months, UDAT_REL_UNIT_MONTH},
        {days / 7, UDAT_REL_UNIT_WEEK},
        {days % 7, UDAT_REL_UNIT_DAY},
        {seconds / 3600, UDAT_REL_UNIT_HOUR},
        {seconds % 3600 / 60, UDAT_REL_UNIT_MINUTE},
        {seconds % 60, UDAT_REL_UNIT_SECOND},
    }};
    for (const CalendarDistance &component : components) {
        if (component.amount != 0)
            return component;
    }
    return {};
}

} // namespace

RelativeTimeFormatter::RelativeTimeFormatter(const QLocale &locale, const QTimeZone &zone)
    : m_locale(locale), m_zone(zone), m_icu(std::make_unique<Icu>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_icu->formatter =
        std::make_unique<icu::RelativeDateTimeFormatter>(icu::Locale(icuLocaleName(locale).constData()), nullptr,
                                                         UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    // On failure no formatter is kept, and every call falls back to the locale text.
    if (U_FAILURE(status))
        m_icu->formatter.reset();
}

RelativeTimeFormatter::~RelativeTimeFormatter() = default;

QString RelativeTimeFormatter::localizedString(const QDateTime &date, const QDateTime &relativeTo) const
{
    const QDateTime target = date.toTimeZone(m_zone);
    const QDateTime reference = relativeTo.toTimeZone(m_zone);
    const bool past = target < reference;
    // largestComponent expects the earlier moment first.
    const CalendarDistance distance = past ? largestComponent(target, reference) : largestComponent(reference, target);
    // A negative zero keeps a moment under a second ago in the past ("0 sec. ago", not "in 0 sec.").
    const double amount = past ? -double(distance.amount) : double(distance.amount);

    if (!m_icu->formatter)
        return m_locale.toString(date.toTimeZone(m_zone), QLocale::ShortFormat);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    m_icu->formatter->formatNumeric(amount, distance.unit, text, status);
    if (U_FAILURE(status))
        return m_locale.toString(date.toTimeZone(m_zone), QLocale::ShortFormat);
    // Copies ICU's UTF-16 buffer into the QString.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
