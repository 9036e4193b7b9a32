// Decoding 50,000 task rows from JSON text, against simdjson's DOM parse of the same text: the
// floor no row decoder can go under (target: at most 4 times it). Encoding is set against
// nlohmann's dump of the same rows. Prints rows per second and the ratios.

#include "../support/RandomUuid.h"
#include "models/TaskItem.h"

#include "platform/foundation/JsonValue.h"
#include "platform/foundation/JsonView.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QtCore/QUuid>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// Every benchmark below decodes or encodes this many rows, and countRows reports the same figure.
constexpr int rowCount = 50'000;

// A workspace-like mix: every row has its required fields, most have a few optional ones.
QList<TaskItem> makeTasks()
{
    // A fixed seed makes the ids, projects, offsets and therefore the encoded texts identical on
    // every run.
    std::mt19937_64 random(42);
    const Timestamp base = Timestamp::fromSeconds(1'767'323'045);
    QList<QUuid> people;
    for (int i = 0; i < 40; ++i)
        people.push_back(randomUuid(random));
    QList<QUuid> projects;
    for (int i = 0; i < 60; ++i)
        projects.push_back(randomUuid(random));

    QList<TaskItem> tasks;
    tasks.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        TaskItem task;
        task.id = randomUuid(random);
        task.title = QStringLiteral("Follow up on the quarterly plan, item %1").arg(i);
        task.projectId = projects[static_cast<qsizetype>(random() % projects.size())];
        // createdAt falls up to 10^13 microseconds (10^7 seconds, about 116 days) before base.
        task.createdAt = base.addMicros(-static_cast<qint64>(random() % 10'000'000'000'000));
        // Completed rows are 1 in 5 (10,000 rows) and priority rows 1 in 7; positions cycle from
        // 0.5 to 299.5.
        task.isCompleted = i % 5 == 0;
        task.isPriority = i % 7 == 0;
        task.position = static_cast<double>(i % 300) + 0.5;
        // Whenever i is a multiple of 20, i % 40 equals (i * 7) % 40 (for example 0 and 0, or 20
        // and 140 % 40 = 20), so those rows list the same assignee twice.
        task.assigneeIds = QList<QUuid>{people[i % 40], people[(i * 7) % 40]};
        // Each optional field uses a different modulus, so rows carry many combinations of fields,
        // not a fixed set.
        if (i % 2 == 0)
            task.dueDate = base.addSeconds(i * 3'600);
        if (i % 3 == 0)
            task.notes = QStringLiteral("Call the vendor\nCheck the numbers");
        if (i % 4 == 0)
            task.subtasks = QStringLiteral(R"([{"text":"Draft","done":true},{"text":"Review","done":false}])");
        if (i % 6 == 0)
            task.description = QStringLiteral(R"([{"url":"https://example.com/doc","title":"Doc"}])");
        if (i % 10 == 0) {
            task.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
            task.recurrenceSeriesId = randomUuid(random);
            task.recurrenceAnchorDate = QStringLiteral("2026-01-02");
        }
        // Completion fields go only on completed rows and pipeline fields only on open rows with i
        // % 9 == 0, so no row has both; row 45 is completed and gets no pipeline fields.
        if (*task.isCompleted) {
            task.completedAt = task.createdAt.addSeconds(86'400);
            task.completedBy = people[i % 40];
        } else if (i % 9 == 0) {
            task.pipelinePosition = i * 0.25;
            task.pipelineAddedBy = people[(i * 3) % 40];
            task.pipelineAddedAt = base;
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// The function-local static builds the rows once, on first use, and every benchmark shares them.
const QList<TaskItem> &tasks()
{
    static const QList<TaskItem> instance = makeTasks();
    return instance;
}

// Each format's text is encoded on first request and cached. operator[] inserts an empty string,
// and that empty string is what triggers the encode.
const std::string &rowsText(TimestampFormat format)
{
    static std::map<TimestampFormat, std::string> texts;
    auto &text = texts[format];
    if (text.empty())
        text = encodeJsonList(tasks(), format).dump();
    return text;
}

void countRows(benchmark::State &state)
{
    // Items processed lets the console table show rows per second alongside the times.
    state.SetItemsProcessed(state.iterations() * rowCount);
    state.counters["rows"] = rowCount;
}

// The floor: a fresh parser each time, as every decode below pays for one too.
void simdjsonParse(benchmark::State &state, TimestampFormat format)
{
    const std::string &text = rowsText(format);
    for (auto _ : state) {
        // The parser is constructed inside the loop, so its allocation is part of the measured
        // floor.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        // Passing true lets simdjson copy the text into a padded buffer, because a std::string
        // carries no padding guarantee; that copy is timed too.
        if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    countRows(state);
}

void taskDecode(benchmark::State &state, TimestampFormat format)
{
    const std::string &text = rowsText(format);
    // Every iteration parses the text with JsonView and then decodes all rows, so the timing
    // covers both steps.
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJsonList<TaskItem>(JsonView::parse(text), format));
    countRows(state);
}

void nlohmannDump(benchmark::State &state, TimestampFormat format)
{
    // The text is parsed once, outside the loop, so only dump is timed.
    const Json json = Json::parse(rowsText(format));
    for (auto _ : state)
        benchmark::DoNotOptimize(json.dump());
    countRows(state);
}

void taskEncode(benchmark::State &state, TimestampFormat format)
{
    // Encoding is timed end to end: building the JSON value from the rows, then dumping it to
    // text.
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJsonList(tasks(), format).dump());
    countRows(state);
}

// Captured names take the form "function/label", for example "taskDecode/backendText", which are
// the keys printRatios builds.
BENCHMARK_CAPTURE(simdjsonParse, backendText, TimestampFormat::backendText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(taskDecode, backendText, TimestampFormat::backendText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nlohmannDump, backendText, TimestampFormat::backendText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(taskEncode, backendText, TimestampFormat::backendText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(simdjsonParse, cacheSeconds, TimestampFormat::cacheSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(taskDecode, cacheSeconds, TimestampFormat::cacheSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nlohmannDump, cacheSeconds, TimestampFormat::cacheSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(taskEncode, cacheSeconds, TimestampFormat::cacheSeconds)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only iteration runs with at least one iteration are kept, so aggregate rows never overwrite
    // them. Each entry stores seconds per iteration, and the console output then proceeds
    // unchanged.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        // For each format, decode is compared with the simdjson parse and encode with the nlohmann
        // dump.
        for (const char *format : {"backendText", "cacheSeconds"}) {
            printRatio("decode", std::string("taskDecode/") + format, std::string("simdjsonParse/") + format);
            printRatio("encode", std::string("taskEncode/") + format, std::string("nlohmannDump/") + format);
        }
    }

private:
    void printRatio(const char *what, const std::string &ours, const std::string &floor) const
    {
        const auto a = seconds.find(ours);
        const auto b = seconds.find(floor);
        // A pair is skipped when either run is absent, for instance filtered out on the command
        // line, or when the floor time is not positive.
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        // For example, 0.040 s for ours against 0.010 s for the floor prints 1,250,000 rows/s,
        // 4.00x, and 5,000,000 rows/s.
        std::printf("%-26s %12.0f rows/s   %5.2fx the time of %s (%0.0f rows/s)\n", ours.c_str(), rowCount / a->second,
                    a->second / b->second, floor.c_str(), rowCount / b->second);
        (void)what;
    }

    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratios print only after every run has passed through ReportRuns.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
