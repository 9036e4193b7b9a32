// The project page's work on one store revision, without a backend: a project of 2,000 open and
// 5,000 completed tasks whose view model rows and task column are built once; then, per round,
// one open task completes: both row lists are set to their new state (as a re-hydration does) and
// the column is rebuilt and diffed. Reports p50 and p99 over the rounds and the model resets seen.
// Then the project picker's groups over 500 projects in four sections and two outside
// organisations, once per keystroke of a typed search.

#include "services/domain/ProjectPickerGrouping.h"
#include "ui/projectpage/MacProjectColumn.h"
#include "ui/projectpage/MacProjectColumnModel.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "viewmodels/tasks/TaskListRowModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int openCount = 2'000;
constexpr int completedCount = 5'000;
constexpr int rounds = 200;
constexpr double revisionTargetMs = 5.0;
constexpr double keystrokeTargetMs = 1.0;

class NoRowState final : public MacTasksListRowState {
public:
    bool isShownExpanded(const TaskItem &) const override { return false; }
    bool isRenaming(const TaskItem &) const override { return false; }
    bool isInPipeline(const TaskItem &) const override { return false; }
    std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &) const override { return {}; }
};

TaskItem task(int n, bool completed, const QUuid &projectId)
{
    TaskItem value;
    value.id = QUuid::createUuid();
    value.title = QStringLiteral("Task %1").arg(n);
    value.projectId = projectId;
    value.isCompleted = completed;
    if (n % 9 == 0 && !completed)
        value.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    return value;
}

QList<TaskListRow> rowsOf(const QList<TaskItem> &tasks, const Project &project)
{
    QList<TaskListRow> rows;
    rows.reserve(tasks.size());
    for (const TaskItem &item : tasks)
        rows.append({item, project, false, false});
    return rows;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

void benchRevision()
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Bench");
    QList<TaskItem> active;
    QList<TaskItem> completed;
    for (int n = 0; n < openCount; ++n)
        active.append(task(n, false, project.id));
    for (int n = 0; n < completedCount; ++n)
        completed.append(task(openCount + n, true, project.id));

    TaskListRowModel activeRows;
    TaskListRowModel completedRows;
    NoRowState rowState;
    MacProjectColumnModel column(activeRows, completedRows, rowState);
    int resets = 0;
    QObject::connect(&column, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    activeRows.setRows(rowsOf(active, project));
    completedRows.setRows(rowsOf(completed, project));
    column.setItems(MacProjectColumn::build({true, &active, &completed, true, true}));

    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // One open task completes: it leaves the open list and heads the completed one.
        TaskItem done = active.takeAt((round * 37) % active.size());
        done.isCompleted = true;
        completed.prepend(done);
        active.append(task(openCount + completedCount + round, false, project.id));

        QElapsedTimer timer;
        timer.start();
        activeRows.setRows(rowsOf(active, project));
        completedRows.setRows(rowsOf(completed, project));
        column.setItems(MacProjectColumn::build({true, &active, &completed, true, true}));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("project page revision (%d open, %d completed tasks): p50 %.3f ms, p99 %.3f ms (target <= %.1f ms), "
                "column resets %d (target 0)\n",
                openCount, completedCount, percentile(times, 0.5), percentile(times, 0.99), revisionTargetMs, resets);
}

void benchPickerSearch()
{
    QList<SidebarSection> sections;
    for (int s = 0; s < 4; ++s) {
        SidebarSection section;
        section.id = QStringLiteral("section-%1").arg(s);
        section.label = QStringLiteral("Section %1").arg(s);
        section.organizationName = QStringLiteral("Harborview Studio");
        section.position = s;
        sections.append(section);
    }
    QList<Project> projects;
    for (int n = 0; n < 500; ++n) {
        Project project;
        project.id = QUuid::createUuid();
        project.name =
            QStringLiteral("Project %1 %2").arg(n).arg(n % 2 ? QStringLiteral("launch") : QStringLiteral("brief"));
        project.organizationName =
            n % 10 == 0 ? QStringLiteral("Partner %1").arg(n % 20) : QStringLiteral("Harborview Studio");
        if (n % 50 != 0)
            sections[n % 4].projectIds.append(project.id.toString(QUuid::WithoutBraces));
        projects.append(project);
    }
    const QString typed = QStringLiteral("project 12 launch");
    std::vector<double> times;
    for (int repeat = 0; repeat < 20; ++repeat) {
        for (int length = 1; length <= typed.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            const auto groups = makeProjectPickerGroups(projects, QStringLiteral("Harborview Studio"), sections,
                                                        typed.left(length), false);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            (void)groups;
        }
    }
    std::printf("project picker groups per keystroke (500 projects): p50 %.3f ms, p99 %.3f ms (target <= %.1f ms)\n",
                percentile(times, 0.5), percentile(times, 0.99), keystrokeTargetMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchRevision();
    benchPickerSearch();
    return 0;
}
