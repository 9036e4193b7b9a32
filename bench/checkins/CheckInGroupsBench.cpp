// What the Check-ins page derives on every change of the day's check-ins or of the directory:
// the person groups, who checked in and who did not (sorted by name under the locale, the keys of
// the names made once and kept), for an organisation of 500 members and a day of 500 check-ins
// (300 authors, some with several). Prints the time per rebuild (target: at most 5 ms).

#include "viewmodels/checkins/CheckInNameCollation.h"
#include "viewmodels/checkins/CheckInOrdering.h"

#include "../support/RandomUuid.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int memberCount = 500;
constexpr int checkInCount = 500;
constexpr int authorCount = 300;

struct Day {
    QList<Profile> members;
    QList<CheckIn> entries;
    QUuid viewer;

    Day()
    {
        std::mt19937_64 random(29);
        const QStringList first{u"Ana"_s,    u"ben"_s,  u"Chloé"_s, u"Dmitri"_s, u"émile"_s, u"Fatima"_s,
                                u"Gustav"_s, u"Hana"_s, u"Ines"_s,  u"jonas"_s,  u"Kai"_s,   u"Lena"_s};
        for (int i = 0; i < memberCount; ++i) {
            Profile profile;
            profile.id = randomUuid(random);
            profile.name = first[int(random() % first.size())] + u' ' + QString::number(random() % 10000);
            members.append(profile);
        }
        viewer = members[7].id;
        const Timestamp start = Timestamp::fromSeconds(1'780'000'000);
        for (int i = 0; i < checkInCount; ++i) {
            CheckIn checkIn;
            checkIn.id = randomUuid(random);
            checkIn.userId = members[int(random() % authorCount)].id;
            checkIn.message = QStringLiteral("Check-in %1").arg(i);
            checkIn.createdAt = start.addSeconds(qint64(random() % 36'000));
            checkIn.localCalendarDate = QStringLiteral("2026-06-01");
            entries.append(checkIn);
        }
        check_in_ordering::sortByCreation(entries);
    }
};

const Day &day()
{
    static const Day shared;
    return shared;
}

void groupsAndRoster(benchmark::State &state)
{
    const Day &d = day();
    CheckInNameCollation collation(QLocale(QLocale::English));
    // The page keeps its collation across rebuilds: the first one fills the keys.
    check_in_ordering::notCheckedInProfiles(d.entries, d.members, d.viewer, collation);
    for (auto _ : state) {
        benchmark::DoNotOptimize(check_in_ordering::groups(d.entries).size());
        benchmark::DoNotOptimize(check_in_ordering::checkedInProfiles(d.entries, d.members).size());
        benchmark::DoNotOptimize(
            check_in_ordering::notCheckedInProfiles(d.entries, d.members, d.viewer, collation).size());
    }
}

BENCHMARK(groupsAndRoster)->Unit(benchmark::kMillisecond);

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.benchmark_name() == "groupsAndRoster")
                milliseconds = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double milliseconds = -1;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.milliseconds >= 0)
        std::printf("check-ins: groups and roster for %d members and %d check-ins %.3f ms (target <= 5 ms)\n",
                    memberCount, checkInCount, reporter.milliseconds);
    return 0;
}
