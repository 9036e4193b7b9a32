// The calendar grids' geometry for crowded periods: the week time grid's blocks and all-day row
// for 700 timed and 200 all-day occurrences, and the month grid's lane capacity, hidden counts
// and bar frames for six rows of 300 bars. Prints each time against its target.

#include "platform/foundation/ManualClock.h"
#include "ui/calendar/MacCalendarMonthGridLayout.h"
#include "ui/calendar/MacCalendarTimeGridLayout.h"

#include "../support/RandomUuid.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// Inputs are dealt round-robin: 700 timed occurrences over 7 days make 100 per day, and 300 bars
// over 6 rows make 50 per row.
constexpr int timedCount = 700;
constexpr int allDayCount = 200;
constexpr int monthRows = 6;
constexpr int barCount = 300;

// Only id, title and the all-day flag are set; the id comes from the seeded generator, so every
// run builds the same entries.
CalendarEntry eventEntry(std::mt19937_64 &random, int n, bool allDay)
{
    CalendarItem item;
    item.id = randomUuid(random);
    item.title = QStringLiteral("Event %1").arg(n);
    item.allDay = allDay;
    return CalendarEntry::forItem(item, std::nullopt);
}

struct Week {
    CalendarContext calendar{QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday,
                             std::make_shared<ManualClock>(Timestamp())};
    MacCalendarLayout layout;

    Week()
    {
        std::mt19937_64 random(23);
        // Seven consecutive day starts from a fixed date in the Berlin time zone.
        for (int d = 0; d < 7; ++d)
            layout.days.append(calendar.startOfDay(QDate(2026, 3, 9).addDays(d)));
        for (int i = 0; i < timedCount; ++i) {
            const Timestamp day = layout.days[i % 7];
            MacCalendarOccurrence occurrence;
            occurrence.entry = eventEntry(random, i, false);
            occurrence.day = day;
            // Starts fall on quarter hours from 07:00 to 18:45 (47 steps of 900 s after 7 × 3600
            // s) and last 15 to 120 minutes, so a day's 100 blocks overlap heavily.
            occurrence.start = day.addSeconds(3600 * 7 + 900 * qint64(random() % 48));
            occurrence.end = occurrence.start.addSeconds(900 * (1 + qint64(random() % 8)));
            layout.timedByDay[day].append(occurrence);
        }
        for (int i = 0; i < allDayCount; ++i) {
            const Timestamp day = layout.days[i % 7];
            MacCalendarOccurrence occurrence;
            occurrence.entry = eventEntry(random, timedCount + i, true);
            occurrence.day = day;
            // All-day occurrences get a noon start and no end.
            occurrence.start = day.addSeconds(12 * 3600);
            layout.allDayByDay[day].append(occurrence);
        }
        // Occurrences are appended in random start order, so each day's list is sorted by start
        // afterwards.
        for (auto &list : layout.timedByDay)
            std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    }
};

struct Month {
    QList<QList<MacCalendarSpan>> rows;

    Month()
    {
        std::mt19937_64 random(29);
        rows.resize(monthRows);
        for (int i = 0; i < barCount; ++i) {
            MacCalendarSpan span;
            span.occurrence.entry = eventEntry(random, i, true);
            // Bars start in any of the 7 columns and span 1 to 4 columns, clamped at column 6;
            // about one in six is marked as continuing before, and about one in six after.
            span.startColumn = int(random() % 7);
            span.endColumn = std::min(6, span.startColumn + int(random() % 4));
            span.continuesBefore = random() % 6 == 0;
            span.continuesAfter = random() % 6 == 0;
            // The lane is the bar's index within its row, 0 to 49, so only bars in lanes below the
            // capacity get a frame and the rest count as hidden.
            span.lane = int(rows[i % monthRows].size());
            rows[i % monthRows].append(span);
        }
    }
};

void weekGeometry(benchmark::State &state)
{
    // As a static const, the fixture is built on the first call, outside the timed loop, and
    // shared by every repetition.
    static const Week week;
    const MacCalendarTimeGridGeometry geometry(1.15, false, 1100, 7);
    for (auto _ : state) {
        // DoNotOptimize keeps each result alive, so the layout calls cannot be dropped.
        benchmark::DoNotOptimize(MacCalendarTimeGridLayout::timedBlocks(week.layout, geometry, week.calendar).size());
        benchmark::DoNotOptimize(MacCalendarTimeGridLayout::allDayRowHeight(week.layout, geometry));
    }
}

void monthCapacity(benchmark::State &state)
{
    static const Month month;
    const double scale = 1.15;
    for (auto _ : state) {
        // Row height and capacity are computed inside the loop, so their cost is part of the
        // figure.
        const double rowHeight = MacCalendarMonthGridLayout::rowHeight(620, monthRows);
        const int capacity = MacCalendarMonthGridLayout::laneCapacity(rowHeight, scale);
        int hidden = 0;
        double width = 0;
        for (const QList<MacCalendarSpan> &row : month.rows) {
            for (int count : MacCalendarMonthGridLayout::hiddenCounts(row, capacity))
                hidden += count;
            for (const MacCalendarSpan &span : row) {
                // Only bars within the capacity get a frame, and their widths are summed so the
                // work has a result to keep.
                if (span.lane < capacity)
                    width += MacCalendarMonthGridLayout::barFrame(span, 150, scale).width;
            }
        }
        benchmark::DoNotOptimize(hidden);
        benchmark::DoNotOptimize(width);
    }
}

BENCHMARK(weekGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(monthCapacity)->Unit(benchmark::kMillisecond);

// Prints the usual console table and also remembers each run's time per iteration, in milliseconds
// because both benchmarks set kMillisecond, so printFigures can compare it with the targets.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printFigures() const
    {
        print("weekGeometry", "week geometry, 700 timed and 200 all-day occurrences", 2.0);
        print("monthCapacity", "month capacity and hidden counts, 6 rows and 300 bars", 1.0);
    }

private:
    void print(const char *name, const char *what, double targetMs) const
    {
        const auto found = perIteration.find(name);
        // A benchmark left out by the filter has no entry and prints no figure.
        if (found == perIteration.end())
            return;
        std::printf("%s: %.3f ms (target <= %.0f ms) %s\n", what, found->second, targetMs,
                    found->second <= targetMs ? "ok" : "over target");
    }

    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Arguments the library did not recognise end the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Called after all runs, so the target lines follow the console table.
    reporter.printFigures();
    return 0;
}
