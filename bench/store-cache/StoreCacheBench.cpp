// Saving and loading the encrypted workspace cache with 10,000 tasks. Saving is set against the
// same payload kept as a plain JSON file (encode and atomic write; target 1.3 times at most).
// Loading is set against its floor: opening the sealed box and simdjson's DOM parse of the
// payload text, with nothing decoded (target 3 times at most). The plain load is also timed, on
// the calling thread and on a pool thread, where the cache does its work.

#include "../support/RandomUuid.h"
#include "platform/async/Background.h"
#include "platform/async/BlockingWait.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/security/Sealing.h"
#include "store/MacDataCache.h"
#include "store/MacDataCacheFile.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

using zelvor::async::blockingWait;

namespace {

// Both the size of the generated workspace and the count named by the benchmark; every payload
// built here holds exactly this many active tasks.
constexpr int taskCount = 10'000;

// Builds one task from the shared generator and its index. The index alone picks the optional
// fields: i = 12 gets a due date, notes, subtasks and a description, and no priority (12 % 7 = 5).
// i = 0 gets every optional field and the priority flag.
TaskItem makeTask(std::mt19937_64 &random, int i, const QList<QUuid> &people, const QList<Project> &projects)
{
    // A fixed base time keeps every run's payload byte-identical, together with the seeded
    // generator.
    const Timestamp base = Timestamp::fromSeconds(1'767'323'045);
    TaskItem task;
    task.id = randomUuid(random);
    task.title = QStringLiteral("Follow up on the quarterly plan, item %1").arg(i);
    task.projectId = projects[i % projects.size()].id;
    // Creation times fall up to 10^13 microseconds (about 116 days) before the base.
    task.createdAt = base.addMicros(-static_cast<qint64>(random() % 10'000'000'000'000));
    task.isCompleted = false;
    task.isPriority = i % 7 == 0;
    task.position = static_cast<double>(i % 300) + 0.5;
    // The second assignee index is (7i) % 40. When i is a multiple of 20 it equals the first, e.g.
    // i = 20 gives 20 and 140 % 40 = 20, so such tasks list one person twice.
    task.assigneeIds = QList<QUuid>{people[i % people.size()], people[(i * 7) % people.size()]};
    if (i % 2 == 0)
        task.dueDate = base.addSeconds(i * 3'600);
    if (i % 3 == 0)
        task.notes = QStringLiteral("Call the vendor\nCheck the numbers");
    if (i % 4 == 0)
        task.subtasks = QStringLiteral(R"([{"text":"Draft","done":true},{"text":"Review","done":false}])");
    if (i % 6 == 0)
        task.description = QStringLiteral(R"([{"url":"https://example.com/doc","title":"Doc"}])");
    return task;
}

// A workspace of 60 projects, 10,000 open tasks, a tenth of them in focus, ranks for a fifth.
MacDataCachePayload makePayload()
{
    // The fixed seed makes the ids and times the same in every process, so saves and loads compare
    // across runs.
    std::mt19937_64 random(42);
    QList<QUuid> people;
    for (int i = 0; i < 40; ++i)
        people.push_back(randomUuid(random));
    MacDataCachePayload payload;
    payload.ownerId = people.front();
    payload.savedAt = Timestamp::fromSeconds(1'767'323'045);
    payload.orgName = QStringLiteral("Acme");
    for (int i = 0; i < 60; ++i) {
        Project project;
        project.id = randomUuid(random);
        project.name = QStringLiteral("Project %1").arg(i);
        // Eight consecutive people starting at index 0 to 29; the last slice ends at index 36,
        // inside the 40 people.
        project.memberIds = people.mid(i % 30, 8);
        project.createdAt = payload.savedAt;
        payload.projects.push_back(project);
    }
    for (int i = 0; i < taskCount; ++i) {
        TaskItem task = makeTask(random, i, people, payload.projects);
        // Every tenth task is also copied into focus (1,000 of them) and every fifth gets a rank
        // (2,000). Both happen before the move below, which would otherwise leave an emptied task
        // behind.
        if (i % 10 == 0)
            payload.focusTasks.push_back(task);
        if (i % 5 == 0) {
            TaskPipelineRank rank;
            rank.taskId = task.id;
            rank.userId = people[i % people.size()];
            rank.position = i * 0.5;
            payload.ranks.push_back(rank);
        }
        payload.activeTasks.push_back(std::move(task));
    }
    // Set explicitly to empty lists rather than left at their defaults.
    payload.pipelineWorking = QList<TaskPipelineWorking>{};
    payload.recentlyCompletedTasks = QList<TaskItem>{};
    return payload;
}

const MacDataCachePayload &payload()
{
    // Built on first use and shared by every benchmark, so each one times the same payload.
    static const MacDataCachePayload instance = makePayload();
    return instance;
}

QTemporaryDir &scratch()
{
    // One folder holds both the cache's files and the plain JSON file. It lives until the process
    // ends.
    static QTemporaryDir folder;
    return folder;
}

MacDataCache &cache()
{
    // The keychain is declared first, so it is built before the cache that uses it and destroyed
    // after it.
    static zelvor::security::MemoryKeychain keychain;
    static MacDataCache instance(keychain, scratch().path());
    return instance;
}

QString plainFilePath()
{
    return scratch().filePath(QStringLiteral("workspace.json"));
}

// QSaveFile writes to a temporary file and renames it on commit. The plain save pays for an atomic
// write just as the cache does. Any failed step throws.
void writePlain(const MacDataCachePayload &value)
{
    const std::string text = value.toJson().dump();
    QSaveFile file(plainFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0
        || !file.commit())
        throw std::runtime_error("plain write failed");
}

// Reads the whole file and decodes the payload from the text, with no decryption; this is the
// plain load that cacheLoad is set against.
MacDataCachePayload readPlain()
{
    QFile file(plainFilePath());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("plain read failed");
    const QByteArray bytes = file.readAll();
    return MacDataCachePayload::fromJsonText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The same read as plainJsonLoad, run through the pool and awaited. The thread hop is then
// included, as it is in the cache's own load.
void plainJsonLoadOnPool(benchmark::State &state)
{
    // The file is written once before the timed loop. Only reads are measured.
    writePlain(payload());
    for (auto _ : state) {
        auto work = [] { return readPlain(); };
        benchmark::DoNotOptimize(blockingWait(zelvor::async::runInBackground(std::move(work))));
    }
}

void cacheSave(benchmark::State &state)
{
    // Each save is awaited to completion, so one iteration is one finished save.
    for (auto _ : state)
        blockingWait(cache().saveCache(payload()));
}

void plainJsonSave(benchmark::State &state)
{
    for (auto _ : state)
        writePlain(payload());
}

// The floor of a load: the payload's sealed text opened and parsed, nothing decoded.
void openAndParseFloor(benchmark::State &state)
{
    // A fixed key of the sealing key size; the seal happens once outside the loop, so only opening
    // and parsing are timed.
    const QByteArray key(zelvor::security::Sealing::keySize, '\x2a');
    const std::string text = payload().toJson().dump();
    const QByteArray sealed = zelvor::security::Sealing::seal(key, QByteArray::fromStdString(text));
    for (auto _ : state) {
        const QByteArray opened = zelvor::security::Sealing::open(key, sealed);
        // A fresh parser each iteration counts its allocation, as a single load would. The true
        // argument lets simdjson copy the bytes into a padded buffer, since the opened array has
        // no guaranteed padding past its end.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(opened.constData(), static_cast<size_t>(opened.size()), true).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
}

// The stages of a load, one by one, so the next lever shows without a profiler: reading the
// sealed file, opening the box, parsing the text and decoding the rows.
struct LoadStages {
    // Members initialise in declaration order: the key and text must come before the seal that
    // uses both, so reordering them would seal empty inputs.
    QByteArray key = QByteArray(zelvor::security::Sealing::keySize, '\x2a');
    std::string text = payload().toJson().dump();
    QByteArray sealed = zelvor::security::Sealing::seal(key, QByteArray::fromStdString(text));
};

const LoadStages &loadStages()
{
    // Built on first use and shared by the open, parse and decode stages, so each stage times the
    // same bytes.
    static const LoadStages stages;
    return stages;
}

void stageRead(benchmark::State &state)
{
    // Saves through the real cache first, so the file read below exists and has the cache's own
    // format.
    blockingWait(cache().saveCache(payload()));
    const MacDataCacheFile file(scratch().path());
    for (auto _ : state)
        benchmark::DoNotOptimize(file.read());
}

void stageOpen(benchmark::State &state)
{
    const LoadStages &stages = loadStages();
    for (auto _ : state)
        benchmark::DoNotOptimize(zelvor::security::Sealing::open(stages.key, stages.sealed));
}

void stageParse(benchmark::State &state)
{
    const LoadStages &stages = loadStages();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonDocument::parse(stages.text));
}

void stageDecode(benchmark::State &state)
{
    // The parse is done once outside the loop, so only decoding into the payload is timed.
    const JsonDocument document = JsonDocument::parse(loadStages().text);
    for (auto _ : state)
        benchmark::DoNotOptimize(MacDataCachePayload::fromJson(document.root()));
}

void cacheLoad(benchmark::State &state)
{
    // A save before the loop gives every load the same file to read. A load that yields nothing
    // fails the run.
    blockingWait(cache().saveCache(payload()));
    for (auto _ : state) {
        auto loaded = blockingWait(cache().loadCache());
        if (!loaded)
            state.SkipWithError("the cache did not load");
        benchmark::DoNotOptimize(loaded);
    }
}

void plainJsonLoad(benchmark::State &state)
{
    writePlain(payload());
    for (auto _ : state)
        benchmark::DoNotOptimize(readPlain());
}

// Medians of five runs each: the ratios must not swing with one noisy run.
BENCHMARK(plainJsonSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(cacheSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(plainJsonLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(plainJsonLoadOnPool)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(openAndParseFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(cacheLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(stageRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(stageOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(stageParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(stageDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps each benchmark's wall time per iteration (the median when there are repetitions) so
// the ratios can be printed after the table. The cache works on pool threads, so only wall
// time compares.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Keyed by function name. When repetitions are reported, the median replaces any
            // earlier iteration time under the same key. Time per iteration is accumulated wall
            // time over iterations: 5 s over 250 iterations is 20 ms.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((median || run.run_type == Run::RT_Iteration) && run.iterations > 0)
                seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        // Forwards to the console reporter so the usual table still prints.
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        // Only the save and the floor comparison carry targets: a save within 1.3 times plain, a
        // load within 3 times the floor. The other lines are informational.
        printRatio("cacheSave", "plainJsonSave", 1.3);
        printRatio("cacheLoad", "openAndParseFloor", 3.0);
        printRatio("cacheLoad", "plainJsonLoad");
        printRatio("cacheLoad", "plainJsonLoadOnPool");
        printStages();
    }

private:
    // Each stage's time and its share of the whole load.
    void printStages() const
    {
        // Nothing is printed when cacheLoad did not run, e.g. when filtered out, or measured zero,
        // which also avoids dividing by zero.
        const auto load = seconds.find("cacheLoad");
        if (load == seconds.end() || load->second <= 0)
            return;
        std::printf("cacheLoad stages:");
        const std::pair<const char *, const char *> stages[] = {
            {"stageRead", "read"}, {"stageOpen", "open"}, {"stageParse", "parse"}, {"stageDecode", "decode"}};
        for (const auto &[name, label] : stages) {
            const auto found = seconds.find(name);
            if (found != seconds.end())
                std::printf("  %s %.1f ms (%.0f%%)", label, found->second * 1e3, 100 * found->second / load->second);
        }
        std::printf("\n");
    }

    void printRatio(const std::string &ours, const std::string &peer, double target = 0) const
    {
        const auto a = seconds.find(ours);
        const auto b = seconds.find(peer);
        // The line is skipped when either benchmark is missing or the peer's time is zero.
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        const double ratio = a->second / b->second;
        std::printf("%-10s %8.1f ms   %4.2fx the time of %-20s (%.1f ms)", ours.c_str(), a->second * 1e3, ratio,
                    peer.c_str(), b->second * 1e3);
        if (target > 0)
            std::printf("   target <= %.2f: %s", target, ratio <= target ? "met" : "MISSED");
        std::printf("\n");
    }

    // Seconds per iteration, keyed by benchmark function name.
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    // Exists for the whole run, before any benchmark touches the cache's Qt objects and pool.
    QCoreApplication app(argc, argv);
    // The cache logs every save and load; keep the table readable.
    QLoggingCategory::setFilterRules(QStringLiteral("com.zelvor.mac.cache.debug=false"));
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows; anything left is an unknown argument and
    // stops the run with code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after every benchmark has run, so the ratios appear below the table.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
