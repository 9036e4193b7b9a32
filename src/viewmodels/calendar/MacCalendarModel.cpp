/*
 * Holds the calendar page's scope, focused day and today, and turns the page's entries into a
 * MacCalendarLayout for the visible period. Each setter that changes what is shown ends in
 * rebuildLayout. That method takes visibleRange, expands the entries over it, and builds either
 * month bars or per-day buckets. It hands the result to the day list model and emits
 * layoutChanged. Today comes from the day clock, and m_isFollowingToday, set by each explicit
 * focus, decides whether a day roll also moves the focus.
 */
#include "viewmodels/calendar/MacCalendarModel.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/domain/DateTemplateFormat.h"
#include "store/MacDayClock.h"
#include "viewmodels/calendar/MacCalendarDates.h"
#include "viewmodels/calendar/MacCalendarExpansion.h"
#include "viewmodels/calendar/MacCalendarLayoutBuilder.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// Ids in entry order, so a reordering alone also counts as a change in replaceEntries.
QList<QString> entryIds(const QList<CalendarEntry> &entries)
{
    QList<QString> ids;
    ids.reserve(entries.size());
    for (const CalendarEntry &entry : entries)
        ids.append(entry.id());
    return ids;
}

// Cuts the grid days into week rows; a count not divisible by seven leaves a shorter last row.
QList<QList<Timestamp>> rowsOfSeven(const QList<Timestamp> &days)
{
    QList<QList<Timestamp>> rows;
    for (qsizetype start = 0; start < days.size(); start += 7)
        rows.append(days.mid(start, 7));
    return rows;
}

} // namespace

MacCalendarModel::MacCalendarModel(MacDayClock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_focusedDate(clock.startOfToday()), m_today(clock.startOfToday()),
      m_dayRows(new MacCalendarDayListModel(this))
{
    // The clock's present value is this model's today already; only later values are rolls.
    connect(&m_clock, &MacDayClock::startOfTodayChanged, this, [this] { dayRolled(m_clock.startOfToday()); });
}

CalendarContext MacCalendarModel::calendar() const
{
    return m_clock.calendar();
}

QDateTime MacCalendarModel::focusedDateTime() const
{
    return m_focusedDate.toQDateTime(calendar().timeZone());
}

QDateTime MacCalendarModel::todayDateTime() const
{
    return m_today.toQDateTime(calendar().timeZone());
}

void MacCalendarModel::replaceEntries(QList<CalendarEntry> entries)
{
    // Computed before the move, while m_entries still holds the old list.
    const bool idsChanged = entryIds(entries) != entryIds(m_entries);
    m_entries = std::move(entries);
    // The layout is always rebuilt, since entries can change in content while keeping their ids;
    // the all-day log runs only when the id list differs.
    rebuildLayout();
    if (idsChanged)
        MacCalendarExpansion::logAllDayRows(m_entries, calendar());
}

void MacCalendarModel::setScope(MacCalendarScope scope)
{
    // The same scope again gives no signal and no rebuild.
    if (scope == m_scope)
        return;
    m_scope = scope;
    emit scopeChanged();
    rebuildLayout();
}

void MacCalendarModel::setScopeName(const QString &name)
{
    // Unknown names are ignored and leave the scope as it is.
    if (const auto scope = MacCalendarScopes::fromRawValue(name))
        setScope(*scope);
}

void MacCalendarModel::step(int count)
{
    const CalendarContext cal = calendar();
    const QDate focused = cal.day(m_focusedDate);
    QDate target;
    switch (m_scope) {
    case MacCalendarScope::month:
        // QDate::addMonths clamps to the last valid day, so stepping one month from the 31st lands
        // on the last day of a shorter month.
        target = focused.addMonths(count);
        break;
    case MacCalendarScope::week:
        // Widened to qint64 before multiplying, so a large count cannot overflow int.
        target = focused.addDays(qint64(count) * 7);
        break;
    case MacCalendarScope::day:
        target = focused.addDays(count);
        break;
    }
    // A target outside QDate's range is invalid and leaves the focus unchanged.
    if (target.isValid())
        focusOn(cal.startOfDay(target));
}

void MacCalendarModel::focusOn(Timestamp time)
{
    const Timestamp day = calendar().startOfDay(time);
    // Set before the early return, so showToday turns following back on even when today is already
    // focused.
    m_isFollowingToday = day == m_today;
    if (day == m_focusedDate)
        return;
    setFocusedDate(day);
    rebuildLayout();
}

void MacCalendarModel::openDay(Timestamp time)
{
    const Timestamp day = calendar().startOfDay(time);
    // Set directly rather than through setScope, so the signal and the rebuild happen even when
    // the scope is already day and the day is unchanged.
    m_scope = MacCalendarScope::day;
    emit scopeChanged();
    m_isFollowingToday = day == m_today;
    setFocusedDate(day);
    rebuildLayout();
}

void MacCalendarModel::openDayAt(const QDateTime &time)
{
    // A QDateTime that does not convert opens nothing.
    if (const auto instant = Timestamp::fromQDateTime(time))
        openDay(*instant);
}

void MacCalendarModel::setFocusedDate(Timestamp day)
{
    m_focusedDate = day;
    emit focusedDateChanged();
}

std::pair<Timestamp, Timestamp> MacCalendarModel::visibleRange() const
{
    const CalendarContext cal = calendar();
    switch (m_scope) {
    case MacCalendarScope::day:
        return {m_focusedDate, MacCalendarDates::endOfDay(m_focusedDate, cal)};
    case MacCalendarScope::week: {
        const QList<Timestamp> week = MacCalendarDates::weekDays(m_focusedDate, cal);
        return {week.first(), MacCalendarDates::endOfDay(week.last(), cal)};
    }
    case MacCalendarScope::month:
        break;
    }
    // Month scope runs from the start of the week holding the month's first day to the end of the
    // last day of the week holding its last day, which matches the grid rows.
    const QDate focused = cal.day(m_focusedDate);
    const QDate monthStart(focused.year(), focused.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QList<Timestamp> lastWeek = MacCalendarDates::weekDays(cal.startOfDay(monthEnd), cal);
    return {MacCalendarDates::startOfWeek(cal.startOfDay(monthStart), cal),
            MacCalendarDates::endOfDay(lastWeek.last(), cal)};
}

bool MacCalendarModel::containsToday() const
{
    const CalendarContext cal = calendar();
    switch (m_scope) {
    case MacCalendarScope::month: {
        const QDate focused = cal.day(m_focusedDate);
        const QDate today = cal.day(m_today);
        // Only the focused month counts; a today shown among the grid's days from a neighbouring
        // month does not.
        return focused.year() == today.year() && focused.month() == today.month();
    }
    case MacCalendarScope::week:
        return MacCalendarDates::weekDays(m_focusedDate, cal).contains(m_today);
    case MacCalendarScope::day:
        return m_focusedDate == m_today;
    }
    return false;
}

QString MacCalendarModel::rangeTitle() const
{
    const CalendarContext cal = calendar();
    const QLocale &locale = cal.locale();
    const QDate focused = cal.day(m_focusedDate);
    switch (m_scope) {
    case MacCalendarScope::month:
        return formatDateFromTemplate(focused, QStringLiteral("yMMMM"), locale);
    case MacCalendarScope::day:
        return formatDateFromTemplate(focused, QStringLiteral("yMMMMEEEEd"), locale);
    case MacCalendarScope::week:
        break;
    }
    const QList<Timestamp> week = MacCalendarDates::weekDays(m_focusedDate, cal);
    const QDate first = cal.day(week.first());
    const QDate last = cal.day(week.last());
    // The year comes from the week's last day, so a week running from December into January shows
    // only the new year.
    const QString year = QString::number(last.year());
    static const QString dash = QStringLiteral(" \u2013 ");
    // When both ends share a month, the month name appears once and only the last day number
    // follows the dash; otherwise each end carries an abbreviated month.
    if (first.month() == last.month())
        return formatDateFromTemplate(first, QStringLiteral("MMMMd"), locale) + dash + QString::number(last.day())
            + QStringLiteral(", ") + year;
    return formatDateFromTemplate(first, QStringLiteral("MMMd"), locale) + dash
        + formatDateFromTemplate(last, QStringLiteral("MMMd"), locale) + QStringLiteral(", ") + year;
}

void MacCalendarModel::dayRolled(Timestamp newDay)
{
    const CalendarContext cal = calendar();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Calendar saw the day roll to %{public}s, focused %{public}s, following %{public}s",
        {cal.locale().toString(cal.day(newDay), QLocale::ShortFormat),
         cal.locale().toString(cal.day(m_focusedDate), QLocale::ShortFormat),
         m_isFollowingToday ? QStringLiteral("YES") : QStringLiteral("NO")});
    // Today is updated before refocusing, so setFocusedDate and the rebuild see the new day. When
    // the model is not following, the focus stays put, but containsToday can still change, so the
    // rebuild runs anyway.
    m_today = newDay;
    emit todayChanged();
    if (m_isFollowingToday)
        setFocusedDate(newDay);
    rebuildLayout();
}

void MacCalendarModel::rebuildLayout()
{
    const CalendarContext cal = calendar();
    const auto [start, end] = visibleRange();
    // Expansion covers the whole visible period, including the neighbouring-month days of the
    // month grid.
    const QList<MacCalendarOccurrence> occurrences =
        MacCalendarExpansion::expandOccurrences(m_entries, start, end, cal);
    MacCalendarLayout layout;
    if (m_scope == MacCalendarScope::month) {
        layout.days = MacCalendarDates::daysInRange(start, end, cal);
        layout.weeks = rowsOfSeven(layout.days);
        layout.monthWeeks = MacCalendarLayoutBuilder::layoutMonthSpans(occurrences, layout.weeks, m_focusedDate, cal);
    } else {
        layout.days = m_scope == MacCalendarScope::day ? QList<Timestamp>{m_focusedDate}
                                                       : MacCalendarDates::weekDays(m_focusedDate, cal);
        MacCalendarLayoutBuilder::DayBuckets buckets =
            MacCalendarLayoutBuilder::dayBuckets(occurrences, layout.days, cal);
        layout.allDayByDay = std::move(buckets.allDay);
        layout.timedByDay = std::move(buckets.timed);
    }
    m_layout = std::move(layout);
    // The zone is set before the layout, so the list model already has the current zone when it
    // takes the new days.
    m_dayRows->setTimeZone(cal.timeZone());
    m_dayRows->setLayout(m_layout);
    emit layoutChanged();
}

#include "moc_MacCalendarModel.cpp"
