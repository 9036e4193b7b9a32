// The project page's work on one store revision, without a backend: a store restored for its
// owner holds a project of 2,000 open and 5,000 completed tasks, and the project's page (its view
// model from the store's factory and the page's view state with its task column) follows the
// store's revisions. Per round one open task completes in the store, as a write's result or its
// realtime echo does, and the revision runs through the page to its rows and its column. Reports
// p50 and p99 over the rounds, the model resets seen and the rows the column announced.
// Then the project picker's list over 500 projects in four sections and two outside
// organisations: its groups and row diff once per keystroke of a typed search.

#include "design/MacProjectPickerModel.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacProjectView.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int openCount = 2'000;
constexpr int completedCount = 5'000;
constexpr int rounds = 200;
constexpr double revisionTargetMs = 5.0;
constexpr double keystrokeTargetMs = 1.0;

TaskItem task(int n, bool completed, const QUuid &projectId, Timestamp now)
{
    TaskItem value;
    value.id = QUuid::createUuid();
    value.title = QStringLiteral("Task %1").arg(n);
    value.projectId = projectId;
    value.position = n;
    value.createdAt = now.addSeconds(-100'000 + n);
    value.isCompleted = completed;
    if (completed)
        value.completedAt = now.addSeconds(-50'000 + n);
    if (n % 9 == 0 && !completed)
        value.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    return value;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

void benchRevision()
{
    const QUuid owner = QUuid::createUuid();
    const Timestamp now = SystemClock().now();
    zelvor::backend::BackendClient client(
        zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                  QUrl(QStringLiteral("http://127.0.0.1:9"))},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
    DirectoryStore directory(client);
    NotificationAPIService notifications(client, [owner] { return std::optional(owner); });
    MacDataStoreServices services;
    services.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    MacDataStore store(std::move(services));

    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Bench");
    project.memberIds = QList<QUuid>{owner};
    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = now;
    payload.projects = {project};
    QList<TaskItem> open;
    for (int n = 0; n < openCount; ++n)
        open.append(task(n, false, project.id, now));
    payload.activeTasks = open;
    store.hydrateFromDisk(payload);
    QList<TaskItem> completed;
    for (int n = 0; n < completedCount; ++n)
        completed.append(task(openCount + n, true, project.id, now));
    store.applyCompletedProjectTasks(project.id, completed);

    TaskPageEnvironment environment;
    environment.client = &client;
    environment.directory = &directory;
    environment.notifications = &notifications;
    environment.currentUserId = [owner] { return std::optional<QUuid>(owner); };
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    MacProjectView::Parts parts;
    parts.userId = owner;
    parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(store, project, owner, environment);
    MacProjectView view(std::move(parts));
    view.setShowsCompletedSection(true);
    view.toggleCompletedGroup();
    // The page as it follows the store once shown, without the load its appearance starts.
    MacStoreRevisionHydrator hydrator(store, *view.model());
    hydrator.pageAppeared();
    MacProjectColumnModel &column = *view.column();
    int resets = 0;
    qsizetype announcedRows = 0;
    QObject::connect(&column, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(&column, &QAbstractItemModel::dataChanged,
                     [&announcedRows](const QModelIndex &from, const QModelIndex &to) {
                         announcedRows += to.row() - from.row() + 1;
                     });
    // The first revision a hydrator hands reads the store afresh.
    store.upsertTask(open.first());

    std::vector<double> times;
    announcedRows = 0;
    for (int round = 0; round < rounds; ++round) {
        TaskItem done = open.takeAt((round * 37) % open.size());
        done.isCompleted = true;
        done.completedAt = now.addSeconds(round + 1);
        QElapsedTimer timer;
        timer.start();
        store.upsertTask(done);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("project page revision (%d open, %d completed tasks): p50 %.3f ms, p99 %.3f ms (target <= %.1f ms), "
                "column resets %d (target 0), column rows announced per revision %.1f, column rows %d\n",
                openCount, completedCount, percentile(times, 0.5), percentile(times, 0.99), revisionTargetMs, resets,
                static_cast<double>(announcedRows) / rounds, column.count());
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
    // The picker's list as a picker shows it: grouped once, then narrowed per keystroke with its
    // row diff; each typed search starts again from the whole list.
    MacProjectPickerModel model;
    model.setSource({projects, QStringLiteral("Harborview Studio"), sections});
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const QString typed = QStringLiteral("project 12 launch");
    std::vector<double> times;
    for (int repeat = 0; repeat < 20; ++repeat) {
        for (int length = 1; length <= typed.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            model.setSearchText(typed.left(length));
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        model.setSearchText(QString());
    }
    std::printf("project picker groups and rows per keystroke (500 projects): p50 %.3f ms, p99 %.3f ms "
                "(target <= %.1f ms), model resets %d (target 0)\n",
                percentile(times, 0.5), percentile(times, 0.99), keystrokeTargetMs, resets);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchRevision();
    benchPickerSearch();
    return 0;
}
