// One keystroke in the quick-add title: the caret from the field's cursor, the word at the caret,
// the suggestions for it over 1,000 people and 300 projects in picker groups (split, grouped and
// made ready for matching once, as the composer keeps them), and the suggestion list brought to
// the new rows. The title is 200 characters long and the words typed cycle through people,
// projects, shortcuts, lanes and mentions. Prints p50 and p99 (target: p99 at most 1 ms).

#include "services/domain/ProjectPickerGrouping.h"
#include "ui/quickadd/MacQuickAddActions.h"
#include "ui/quickadd/MacQuickAddRowModel.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/quickadd/MacQuickAddToken.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Twenty first names and ten last names, combined below.
const QStringList firstNames{"Ann", "Bob",  "Carla", "Dev",  "Elif", "Femi", "Gus",   "Hana", "Ivo",  "Jana",
                             "Kai", "Lena", "Mateo", "Nora", "Omar", "Pia",  "Quinn", "Rosa", "Sven", "Tara"};
const QStringList lastNames{"Lee", "Marsh", "Okafor", "Novak", "Silva", "Tanaka", "Berg", "Costa", "Dahl", "Ivanov"};
const QStringList projectWords{"Website",    "Mobile",   "Launch",   "Roadmap", "Billing",
                               "Onboarding", "Research", "Hiring",   "Support", "Marketing",
                               "Design",     "Platform", "Security", "Data",    "Growth"};

struct Composer {
    MacQuickAddActions actions;
    MacQuickAddRowModel rows;
};

std::unique_ptr<Composer> makeComposer()
{
    auto composer = std::make_unique<Composer>();
    QList<Profile> people;
    for (int i = 0; i < 1000; ++i) {
        Profile p;
        p.id = QUuid::createUuid();
        // The first name comes from i % 20 and the last from (i / 20) % 10, and the number i makes
        // every name unique: i = 25 gives "Femi Marsh25".
        p.name = firstNames[i % firstNames.size()] + u' ' + lastNames[(i / firstNames.size()) % lastNames.size()]
            + QString::number(i);
        // Every fifth person, 200 in all, belongs to the outside organisation.
        p.organizationName = i % 5 == 0 ? QStringLiteral("Partner Co") : QStringLiteral("Acme");
        people.append(p);
    }
    // People are split once, with Acme as the viewer's organisation, and every keystroke reuses
    // the result.
    const MacQuickAddPeople roster = splitPeopleByOrganization(people, QStringLiteral("Acme"), std::nullopt);
    QList<Project> projects;
    for (int i = 0; i < 300; ++i) {
        Project p;
        p.id = QUuid::createUuid();
        // The words come from i % 15 and (i / 7) % 15, and i follows: i = 20 gives "Onboarding
        // Launch20".
        p.name = projectWords[i % projectWords.size()] + u' ' + projectWords[(i / 7) % projectWords.size()]
            + QString::number(i);
        // Every tenth project, 30 in all, is outside Acme.
        p.organizationName = i % 10 == 0 ? QStringLiteral("Partner Co") : QStringLiteral("Acme");
        projects.append(p);
    }
    // Candidates are prepared once here and are never rebuilt inside the timed loop.
    composer->actions.candidates = MacQuickAddCandidates(
        roster, makeProjectPickerGroups(projects, QStringLiteral("Acme"), std::nullopt, QString(), false).groups);
    // The first four people are the assignees and the lane candidates, and the first of them is
    // the viewer.
    for (int i = 0; i < 4; ++i) {
        composer->actions.assigneeIds.append(people[i].id);
        composer->actions.laneCandidates.append(people[i]);
    }
    composer->actions.viewerId = people[0].id;
    return composer;
}

MacQuickAddRow rowOf(const MacQuickAddSuggestion &suggestion, int index, int highlighted)
{
    MacQuickAddRow row;
    row.key = suggestion.id();
    // Person rows show the profile name, or an empty string when it is unset; every other kind
    // shows its label.
    row.text = suggestion.kind == MacQuickAddSuggestion::Kind::person ? suggestion.profile.name.value_or(QString())
                                                                      : suggestion.label;
    row.section = quickAddSectionHeading(suggestion.section());
    row.isSelected = index == highlighted;
    return row;
}

// What the composer does with one edit of the title.
void keystroke(Composer &composer, const QString &title)
{
    // The cursor sits at the end of the title, so the token examined is the last word typed.
    const int caret = quickAddCaretFromCursor(title, int(title.size()));
    QList<MacQuickAddSuggestion> found;
    // A mention token takes precedence over a plain one. When neither is found, the list stays
    // empty and the row model is cleared.
    if (const std::optional<MacQuickAddToken> mention = mentionToken(title, caret))
        found = mentionSuggestions(mention->query, composer.actions.assigneeIds, composer.actions.candidates);
    else if (const std::optional<MacQuickAddToken> plain = plainToken(title, caret))
        found = composer.actions.suggestions(plain->query);
    QList<MacQuickAddRow> rows;
    rows.reserve(found.size());
    for (int i = 0; i < found.size(); ++i)
        rows.append(rowOf(found[i], i, 0));
    composer.rows.setRows(rows);
}

std::vector<double> samples;

void oneKeystroke(benchmark::State &state)
{
    const auto composer = makeComposer();
    // The base is padded with "items " past 190 characters, cut to exactly 190, and followed by a
    // space, so each typed word starts fresh after it.
    QString base = QStringLiteral("Follow up with the partner team about the launch checklist and the open ");
    while (base.size() < 190)
        base += QStringLiteral("items ");
    base.truncate(190);
    base += u' ';
    // Sixteen words, cycled with i % 16, grow letter by letter as typing would; the "@" words go
    // through mentionToken.
    const QStringList words{"ma",   "mat", "mate", "web",  "webs", "to",   "tom", "pip",
                            "pipe", "@a",  "@an",  "@ann", "lau",  "laun", "da",  "dat"};
    size_t i = 0;
    for (auto _ : state) {
        // The title is built outside the timed span.
        const QString title = base + words[qsizetype(i++ % size_t(words.size()))];
        const auto start = std::chrono::steady_clock::now();
        keystroke(*composer, title);
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        benchmark::DoNotOptimize(composer->rows.count());
    }
}

// 4,000 iterations fix the sample count. The table shows microseconds, while the samples are kept
// in milliseconds.
BENCHMARK(oneKeystroke)->Iterations(4000)->Unit(benchmark::kMicrosecond);

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is floor(fraction × n), clamped: with 4,000 samples p99 reads index 3,960.
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The verdict line prints after Shutdown, from the samples collected during the run.
    std::printf("quick add keystroke, 200-character title, 1,000 people, 300 projects: p50 %.3f ms, p99 %.3f ms "
                "(target: p99 <= 1 ms)\n",
                percentile(samples, 0.5), percentile(samples, 0.99));
    return 0;
}
