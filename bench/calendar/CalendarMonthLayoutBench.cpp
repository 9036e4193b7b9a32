// The calendar page's rebuild of a month: expand 2,000 events, 500 of them repeating daily, over
// the visible weeks and lay them out, against laying out the same occurrences already expanded
// (the floor). Prints the time ratio (target: at most 3).

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/CalendarWallTime.h"
#include "platform/foundation/ManualClock.h"
#include "viewmodels/calendar/CalendarWireDate.h"
#include "viewmodels/calendar/MacCalendarDates.h"
#include "viewmodels/calendar/MacCalendarExpansion.h"
#include "viewmodels/calendar/MacCalendarLayoutBuilder.h"

#include "../support/RandomUuid.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int eventCount = 2000;
constexpr int dailyCount = 500;

struct Month {
    CalendarContext calendar{QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday,
                             std::make_shared<ManualClock>(Timestamp())};
    Timestamp focused = calendar.startOfDay(QDate(2026, 3, 15));
    Timestamp rangeStart;
    Timestamp rangeEnd;
    QList<CalendarEntry> entries;
    QList<MacCalendarOccurrence> expanded;

    Month()
    {
        const Timestamp first = calendar.startOfDay(QDate(2026, 3, 1));
        const Timestamp last = calendar.startOfDay(QDate(2026, 3, 31));
        // With the Monday week start set above, March 1, 2026 (a Sunday) gives a range start of
        // Monday, February 23. March 31 (a Tuesday) gives a range end at the close of Sunday,
        // April 5. That makes six full weeks, 42 days.
        rangeStart = MacCalendarDates::startOfWeek(first, calendar);
        rangeEnd = MacCalendarDates::endOfDay(MacCalendarDates::weekDays(last, calendar).last(), calendar);
        // A fixed seed, so every run builds the same events and the two timings compare like with
        // like.
        std::mt19937_64 random(17);
        for (int i = 0; i < eventCount; ++i) {
            CalendarItem item;
            item.id = randomUuid(random);
            item.title = QStringLiteral("Event %1").arg(i);
            item.eventTimezone = QStringLiteral("Europe/Berlin");
            const bool daily = i < dailyCount;
            // Daily series began within the last two months; one-off events spread over three.
            const QDate day =
                daily ? QDate(2026, 1, 10).addDays(random() % 60) : QDate(2026, 2, 1).addDays(random() % 90);
            // Starts fall on the hour, from 8 to 17 local Berlin wall time.
            const Timestamp start = *CalendarWallTime::wallTime(calendar, day, QTime(8 + int(random() % 10), 0));
            item.startDate = CalendarWireDate::format(start);
            // Ends fall 1 to 50 hours after the start, so some events cross into the next day or
            // two.
            item.endDate = CalendarWireDate::format(start.addSeconds(3600 * (1 + qint64(random() % 50))));
            // About one item in five is marked all-day.
            item.allDay = random() % 5 == 0;
            if (daily)
                item.recurrence = QStringLiteral("FREQ=DAILY");
            entries.append(CalendarEntry::forItem(item, std::nullopt));
        }
        // Expanded once here so that layOutExpanded times the layout alone, and so the occurrence
        // count can be reported without expanding again.
        expanded = MacCalendarExpansion::expandOccurrences(entries, rangeStart, rangeEnd, calendar);
    }

    // Cuts the range's days into rows of seven, one per visible week; 42 days give six full rows.
    // A day count that is not a multiple of seven would leave a shorter last row.
    QList<QList<MacCalendarSpan>> layout(const QList<MacCalendarOccurrence> &occurrences) const
    {
        const QList<Timestamp> days = MacCalendarDates::daysInRange(rangeStart, rangeEnd, calendar);
        QList<QList<Timestamp>> weeks;
        for (qsizetype i = 0; i < days.size(); i += 7)
            weeks.append(days.mid(i, 7));
        return MacCalendarLayoutBuilder::layoutMonthSpans(occurrences, weeks, focused, calendar);
    }
};

// The function-local static builds the fixture on first use, before either benchmark enters its
// timed loop, and shares it between both.
const Month &month()
{
    static const Month shared;
    return shared;
}

void expandAndLayOut(benchmark::State &state)
{
    const Month &m = month();
    for (auto _ : state) {
        const auto occurrences =
            MacCalendarExpansion::expandOccurrences(m.entries, m.rangeStart, m.rangeEnd, m.calendar);
        // Taking the size of the layout's result keeps the expansion and layout from being dropped
        // as unused work.
        benchmark::DoNotOptimize(m.layout(occurrences).size());
    }
    state.counters["occurrences"] = double(m.expanded.size());
}

void layOutExpanded(benchmark::State &state)
{
    const Month &m = month();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.layout(m.expanded).size());
}

BENCHMARK(expandAndLayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(layOutExpanded)->Unit(benchmark::kMillisecond);

// Records each run's per-iteration real time by benchmark name while still printing the usual
// console table, so printRatio can compare the two runs afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // A later run with the same name overwrites the earlier one. The time is in the
        // benchmark's unit, milliseconds here.
        for (const Run &run : runs)
            perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio() const
    {
        const auto full = perIteration.find("expandAndLayOut");
        const auto floor = perIteration.find("layOutExpanded");
        // Prints nothing when either benchmark did not run, for example when a filter excluded it,
        // or when the floor is zero and the ratio would divide by zero.
        if (full == perIteration.end() || floor == perIteration.end() || floor->second <= 0)
            return;
        std::printf("calendar month: expand and lay out %.2f ms, lay out only %.2f ms, ratio %.2fx (target <= 3)\n",
                    full->second, floor->second, full->second / floor->second);
    }

private:
    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Called only after every run has been reported, so both times are present if both benchmarks
    // ran.
    reporter.printRatio();
    return 0;
}
