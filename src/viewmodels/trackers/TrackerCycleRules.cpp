/*
 * Works out tracker periods, due dates, pace and attention from a stored row, a moment and the
 * user's calendar. Every rule starts from periodBounds, which reads the stored period key and
 * snaps it to its week or month; rolling, due dates, checkpoint quotas and pace curves build on
 * that, and attention folds them into one verdict that attentionOrder sorts by. Nothing here keeps
 * state or writes anything; days and instants all come from the CalendarContext passed in.
 */
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>

// Periods are whole local days: weeks run Monday to Sunday (ISO), months are
// calendar months, and a period ends at the first instant of the next one.

namespace {

// Tolerance for comparing a fractional expected count with a whole count, so floating-point
// rounding alone never marks a tracker behind.
constexpr double paceEpsilon = 0.000001;
// The same layout that dayFromPeriodKey reads by hand; the two must stay in step.
constexpr auto periodKeyFormat = "yyyy-MM-dd";

// Snaps a day to its period's first day: the 1st for monthly, otherwise the Monday of its week,
// since Qt's dayOfWeek gives 1 for Monday and 7 for Sunday, so a Sunday moves back six days.
QDate periodFirstDay(CycleTracker::Cycle cycle, QDate day)
{
    if (cycle == CycleTracker::Cycle::monthly)
        return QDate(day.year(), day.month(), 1);
    return day.addDays(1 - day.dayOfWeek());
}

// Any cycle other than monthly is treated as a seven-day week.
QDate followingFirstDay(CycleTracker::Cycle cycle, QDate firstDay)
{
    return cycle == CycleTracker::Cycle::monthly ? firstDay.addMonths(1) : firstDay.addDays(7);
}

QString dueDateText(QDate day)
{
    // Period labels stay English whatever the user's language.
    return QLocale::c().toString(day, QStringLiteral("MMM d"));
}

// Checkpoint pace applies only to paced monthly trackers with a checkpoint weekday and a target of
// at least 1; both checkpoint pace functions start with this test.
bool isCheckpointTracker(const CycleTracker &tracker)
{
    return tracker.paceEnabled && tracker.cycle == CycleTracker::Cycle::monthly
        && tracker.monthlyCheckpointWeekday.has_value() && tracker.target >= 1;
}

} // namespace

// Qt numbers Monday 1 … Sunday 7; the modulo maps Sunday's 7 to 0 and so to 1, and Monday's 1 to
// 2.
int TrackerCycleRules::weekdayNumber(QDate day)
{
    return day.dayOfWeek() % 7 + 1;
}

std::optional<QDate> TrackerCycleRules::dayFromPeriodKey(const QString &key)
{
    // Read by hand: every rule reads the key again, and a format-driven parse made the Trackers
    // page's grouping several times slower than its budget. Exactly "yyyy-MM-dd", nothing else.
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-')
        return std::nullopt;
    // Reads a fixed run of ASCII digits; -1 marks a non-digit, which a digit run can never
    // produce, so one check below covers all three parts.
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t digit = key[i].unicode();
            if (digit < u'0' || digit > u'9')
                return -1;
            value = value * 10 + (digit - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int dayOfMonth = number(8, 2);
    if (year < 0 || month < 0 || dayOfMonth < 0)
        return std::nullopt;
    // Digits that name no real day, such as month 13 or the 31st of a 30-day month, are rejected
    // here.
    const QDate day(year, month, dayOfMonth);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString TrackerCycleRules::periodKey(QDate day)
{
    return day.toString(QString::fromLatin1(periodKeyFormat));
}

TrackerPeriod TrackerCycleRules::periodBounds(const CycleTracker &tracker, const CalendarContext &calendar)
{
    // A key that does not read falls back to today, so the row still gets the period containing
    // now.
    const QDate stored = dayFromPeriodKey(tracker.currentPeriodStart).value_or(calendar.day(calendar.now()));
    TrackerPeriod period;
    period.firstDay = periodFirstDay(tracker.cycle, stored);
    period.nextFirstDay = followingFirstDay(tracker.cycle, period.firstDay);
    period.start = calendar.startOfDay(period.firstDay);
    // start and end are the calendar's starts of day, so end is the first instant of the next
    // period and belongs to it.
    period.end = calendar.startOfDay(period.nextFirstDay);
    return period;
}

QString TrackerCycleRules::periodStartKey(CycleTracker::Cycle cycle, Timestamp date, const CalendarContext &calendar)
{
    // The key of the period containing date: any day of a week gives that week's Monday, any day
    // of a month its 1st.
    return periodKey(periodFirstDay(cycle, calendar.day(date)));
}

QString TrackerCycleRules::nextPeriodStartKey(const CycleTracker &tracker, const CalendarContext &calendar)
{
    return periodKey(periodBounds(tracker, calendar).nextFirstDay);
}

std::optional<CycleTracker> TrackerCycleRules::rolledToCurrentPeriod(const CycleTracker &tracker, Timestamp date,
                                                                     const CalendarContext &calendar)
{
    // Without a target there is nothing to meet, so such a tracker never rolls.
    if (tracker.target < 1)
        return std::nullopt;
    // Still inside its stored period: nothing to move.
    if (date < periodBounds(tracker, calendar).end)
        return std::nullopt;
    // Ended below target: it stays in its period, which is now overdue.
    if (tracker.currentCount < tracker.target)
        return std::nullopt;
    // Moves exactly one period on from the stored one, not to the period holding date; after
    // several idle periods it lands in the one after its stored period, where count 0 is below
    // target, so that period reads as overdue rather than rolling again.
    return tracker.withProgress(nextPeriodStartKey(tracker, calendar), 0);
}

CycleTracker TrackerCycleRules::trackerAsOf(const CycleTracker &tracker, Timestamp date,
                                            const CalendarContext &calendar)
{
    // The rolled copy when rolledToCurrentPeriod moved it, else the row unchanged.
    return rolledToCurrentPeriod(tracker, date, calendar).value_or(tracker);
}

QList<QDate> TrackerCycleRules::checkpointDates(const CycleTracker &tracker, const CalendarContext &calendar)
{
    // Only monthly trackers with a checkpoint weekday have checkpoints; paceEnabled is not checked
    // here.
    if (tracker.cycle != CycleTracker::Cycle::monthly || !tracker.monthlyCheckpointWeekday)
        return {};
    const TrackerPeriod period = periodBounds(tracker, calendar);
    QList<QDate> days;
    // Walks every day of the stored month; a weekday occurs four or five times in a month, so the
    // list holds 4 or 5 dates.
    for (QDate day = period.firstDay; day < period.nextFirstDay; day = day.addDays(1)) {
        if (weekdayNumber(day) == *tracker.monthlyCheckpointWeekday)
            days.append(day);
    }
    return days;
}

QList<qint64> TrackerCycleRules::checkpointQuotas(qint64 target, qsizetype checkpointCount)
{
    // No checkpoints means no quotas, which also keeps the division below from dividing by zero.
    if (checkpointCount < 1)
        return {};
    QList<qint64> quotas;
    quotas.reserve(checkpointCount);
    // The remainder goes to the earliest checkpoints.
    for (qsizetype i = 0; i < checkpointCount; ++i)
        quotas.append(target / checkpointCount + (i < target % checkpointCount ? 1 : 0));
    return quotas;
}

QDate TrackerCycleRules::nextDueDate(const CycleTracker &tracker, const CalendarContext &calendar)
{
    const TrackerPeriod period = periodBounds(tracker, calendar);
    if (tracker.cycle == CycleTracker::Cycle::monthly) {
        // For checkpoint trackers the last checkpoint is the due date, ahead of any due day.
        if (tracker.paceEnabled && tracker.monthlyCheckpointWeekday) {
            const QList<QDate> checkpoints = checkpointDates(tracker, calendar);
            if (!checkpoints.isEmpty())
                return checkpoints.last();
        }
        if (tracker.monthlyDueDay) {
            // A due day past the month's end means its last day; one below 1 its first.
            const qint64 day = std::clamp<qint64>(*tracker.monthlyDueDay, 1, period.firstDay.daysInMonth());
            return QDate(period.firstDay.year(), period.firstDay.month(), static_cast<int>(day));
        }
        // No due day: the month's last day.
        return period.lastDay();
    }
    if (tracker.weeklyDueWeekday) {
        // The first matching weekday in a Monday-to-Sunday week, so a due weekday of 1 (Sunday) is
        // the week's last day.
        for (QDate day = period.firstDay; day < period.nextFirstDay; day = day.addDays(1)) {
            if (weekdayNumber(day) == *tracker.weeklyDueWeekday)
                return day;
        }
    }
    // No due weekday: Sunday, the week's last day.
    return period.lastDay();
}

double TrackerCycleRules::evenPaceExpectedCount(const CycleTracker &tracker, Timestamp date,
                                                const CalendarContext &calendar)
{
    if (tracker.target < 1)
        return 0;
    const TrackerPeriod period = periodBounds(tracker, calendar);
    // Guards a zero-length period against dividing by zero.
    const qint64 total = std::max<qint64>(period.dayCount(), 1);
    // The day in progress counts as elapsed; a period that has not started yet has none.
    const qint64 elapsed = date < period.start ? 0 : period.firstDay.daysTo(calendar.day(date)) + 1;
    // Dates past the period clamp to its full length, so the expected count never goes above
    // target.
    const qint64 numerator = std::clamp<qint64>(elapsed, 0, total);
    // Target 10 in a 30-day month on its 6th day expects 6 × 10 / 30 = 2.
    return static_cast<double>(numerator) * static_cast<double>(tracker.target) / static_cast<double>(total);
}

std::optional<double> TrackerCycleRules::checkpointExpectedCount(const CycleTracker &tracker, Timestamp date,
                                                                 const CalendarContext &calendar)
{
    if (!isCheckpointTracker(tracker))
        return std::nullopt;
    const QList<QDate> checkpoints = checkpointDates(tracker, calendar);
    if (checkpoints.isEmpty())
        return std::nullopt;
    const QList<qint64> quotas = checkpointQuotas(tracker.target, checkpoints.size());
    QList<qint64> cumulative;
    qint64 running = 0;
    // Running totals of the quotas: 3, 3, 2, 2 give 3, 6, 8, 10, the count expected by each
    // checkpoint.
    for (qint64 quota : quotas)
        cumulative.append(running += quota);

    const QDate today = calendar.day(date);
    const QDate first = periodBounds(tracker, calendar).firstDay;
    // Before the first checkpoint, the first running total ramps up from the month's first day,
    // counting both ends: with the first checkpoint on the 7th and today the 3rd, 3 / 7 of it is
    // expected.
    if (today < checkpoints.first()) {
        const double span = static_cast<double>(std::max<qint64>(first.daysTo(checkpoints.first()) + 1, 1));
        const double elapsed = static_cast<double>(std::max<qint64>(first.daysTo(today) + 1, 0));
        return std::min(elapsed / span, 1.0) * static_cast<double>(cumulative.first());
    }
    // After the last checkpoint the whole target is expected.
    if (today > checkpoints.last())
        return static_cast<double>(tracker.target);
    // Today is not before the first checkpoint here, so a match at i = 0 returns on equality and i
    // - 1 is only read for i of at least 1.
    for (qsizetype i = 0; i < checkpoints.size(); ++i) {
        if (today == checkpoints[i])
            return static_cast<double>(cumulative[i]);
        // Between two checkpoints the expectation rises linearly: with totals 3 and 6 seven days
        // apart, and today two days past the earlier one, 3 + 3 × 2 / 7 ≈ 3.86.
        if (today < checkpoints[i]) {
            const double before = static_cast<double>(cumulative[i - 1]);
            const double after = static_cast<double>(cumulative[i]);
            const double into = static_cast<double>(std::max<qint64>(checkpoints[i - 1].daysTo(today), 0));
            const double span = static_cast<double>(std::max<qint64>(checkpoints[i - 1].daysTo(checkpoints[i]), 1));
            return before + (after - before) * std::min(into / span, 1.0);
        }
    }
    return static_cast<double>(tracker.target);
}

bool TrackerCycleRules::isBehindCheckpoints(const CycleTracker &tracker, Timestamp date,
                                            const CalendarContext &calendar)
{
    if (!isCheckpointTracker(tracker))
        return false;
    const QList<QDate> checkpoints = checkpointDates(tracker, calendar);
    const QList<qint64> quotas = checkpointQuotas(tracker.target, checkpoints.size());
    const QDate today = calendar.day(date);
    qint64 running = 0;
    // A checkpoint that falls on today does not count yet.
    for (qsizetype i = 0; i < checkpoints.size() && checkpoints[i] < today; ++i) {
        // Behind once the quotas of checkpoints already passed exceed the count: quotas 3, 3 with
        // count 5 turn behind the day after the second checkpoint, when 6 > 5.
        running += quotas[i];
        if (static_cast<double>(running) > static_cast<double>(tracker.currentCount) + paceEpsilon)
            return true;
    }
    return false;
}

bool TrackerCycleRules::isBehindPace(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar)
{
    // A checkpoint weekday on a monthly tracker switches to the step test, which only looks at
    // checkpoints already passed, not at the ramp between them.
    if (tracker.cycle == CycleTracker::Cycle::monthly && tracker.monthlyCheckpointWeekday)
        return isBehindCheckpoints(tracker, date, calendar);
    // Reaching here means no monthly checkpoint weekday, so checkpointExpectedCount is empty and
    // the even pace decides.
    const double expected =
        checkpointExpectedCount(tracker, date, calendar).value_or(evenPaceExpectedCount(tracker, date, calendar));
    return expected > static_cast<double>(tracker.currentCount) + paceEpsilon;
}

qint64 TrackerCycleRules::paceShortfall(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar)
{
    // Unlike isBehindPace, this uses the checkpoint ramp when one applies.
    const double expected =
        checkpointExpectedCount(tracker, date, calendar).value_or(evenPaceExpectedCount(tracker, date, calendar));
    const double missing = expected - static_cast<double>(tracker.currentCount);
    // At least 1, the floor that TrackerAttention::behind carries, even when called while not
    // behind.
    if (missing <= paceEpsilon)
        return 1;
    // Rounds up to whole units, with a tiny allowance for float error: a missing 2.0000000001
    // gives 2, and 2.4 gives 3.
    return static_cast<qint64>(std::ceil(missing - 0.000000001));
}

TrackerAttention TrackerCycleRules::attention(const CycleTracker &tracker, Timestamp date,
                                              const CalendarContext &calendar)
{
    // Judged on the row as it stands now, so a period that ended on target is judged as the next
    // period with count 0.
    const CycleTracker current = trackerAsOf(tracker, date, calendar);
    // No target, or the target met: nothing needs attention.
    if (current.target < 1 || current.currentCount >= current.target)
        return TrackerAttention::ok();
    const TrackerPeriod period = periodBounds(current, calendar);
    // Only rows below target reach here, so an ended period is overdue.
    if (date >= period.end)
        return TrackerAttention::overdue();
    const QDate today = calendar.day(date);
    // Checked before the due date and pace, so the last four days of a period show resetSoon even
    // when the due date is also near.
    const qint64 toPeriodEnd = today.daysTo(period.lastDay());
    if (toPeriodEnd >= 0 && toPeriodEnd <= 3)
        return TrackerAttention::resetSoon();
    // A due date already past does not count.
    const qint64 toDue = today.daysTo(nextDueDate(current, calendar));
    // Within three days of the due date, including the day itself.
    if (toDue >= 0 && toDue <= 3)
        return TrackerAttention::dueSoon();
    // Pace is consulted only when it is enabled and nothing more pressing applies.
    if (current.paceEnabled && isBehindPace(current, date, calendar))
        return TrackerAttention::behind(paceShortfall(current, date, calendar));
    return TrackerAttention::ok();
}

QString TrackerCycleRules::dueLine(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar)
{
    const QDate due = nextDueDate(tracker, calendar);
    // Whole calendar days between today and the due day, so the label changes at local midnight.
    const qint64 days = calendar.day(date).daysTo(due);
    if (days < 0)
        return QStringLiteral("Was due ") + dueDateText(due);
    if (days == 0)
        return QStringLiteral("Due today");
    if (days == 1)
        return QStringLiteral("Due tomorrow");
    return QStringLiteral("Due ") + dueDateText(due);
}

bool TrackerCycleRules::attentionOrder(const CycleTracker &a, const CycleTracker &b, Timestamp date,
                                       const CalendarContext &calendar)
{
    // Keys in order: attention rank, due date, position, then name; sortedByAttention in
    // TrackersViewModel.cpp keeps the same order with its keys worked out in advance.
    const int rankA = attention(a, date, calendar).rank();
    const int rankB = attention(b, date, calendar).rank();
    if (rankA != rankB)
        return rankA < rankB;
    const QDate dueA = nextDueDate(a, calendar);
    const QDate dueB = nextDueDate(b, calendar);
    if (dueA != dueB)
        return dueA < dueB;
    if (a.position != b.position)
        return a.position < b.position;
    QCollator collator(calendar.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names compare case-insensitively in the calendar's locale as the last tie-breaker.
    return collator.compare(a.name, b.name) < 0;
}
