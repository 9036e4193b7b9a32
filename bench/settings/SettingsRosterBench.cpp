// The Team page's roster order: 1,000 profiles (a tenth of them invitees) sorted with each
// name's collation key made once. Prints the median time of one sort (target: at most 5 ms).

#include "ui/settings/MacTeamSettingsModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

QList<Profile> rosterOf(int count)
{
    // A fixed seed gives the same roster on every run, so timings can be compared.
    std::mt19937 random(7);
    const QStringList first{"Ana", "ben", "Chloé", "Dmitri", "Émile", "fatima", "Gus", "Hana", "Ivo", "Jun"};
    const QStringList last{"Ng", "Öztürk", "Smith", "van Dijk", "Łukasz", "O'Neil", "Zhang", "Brown", "Diaz", "Kim"};
    QList<Profile> roster;
    for (int i = 0; i < count; ++i) {
        Profile p;
        p.id = QUuid::createUuid();
        p.name =
            first[int(random() % first.size())] + u' ' + last[int(random() % last.size())] + u' ' + QString::number(i);
        // Every tenth profile, 100 of 1,000, is pending.
        p.status = i % 10 == 0 ? Profile::Status::pending : Profile::Status::active;
        roster.append(p);
    }
    return roster;
}

void BM_RosterOrder(benchmark::State &state)
{
    const QList<Profile> roster = rosterOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(MacTeamSettingsModel::sortedRoster(roster));
}
BENCHMARK(BM_RosterOrder)->Arg(1000)->Unit(benchmark::kMillisecond);

void printFigure()
{
    const QList<Profile> roster = rosterOf(1000);
    std::vector<double> runs;
    // 51 timed sorts; after sorting the times, the median is at index 25.
    for (int i = 0; i < 51; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(MacTeamSettingsModel::sortedRoster(roster));
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    std::printf("roster order, 1000 profiles: median %.3f ms (target <= 5 ms)\n", runs[runs.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The figure is printed before the library benchmarks run; arguments are passed on to them
    // without being checked.
    printFigure();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
