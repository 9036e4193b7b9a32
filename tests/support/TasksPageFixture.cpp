/*
 * Builds Tasks page models over generated rows for the fixed test user. One Services bundle is
 * made per fixture and holds the client, directory and notification service. environment() hands
 * out pointers into that bundle. makeModel() groups a new model from rows that the static
 * projects(), tasks() and workspace() generators produce with predictable ids.
 */
#include "TasksPageFixture.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/SupabaseService.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <algorithm>

namespace {

// Builds a repeatable id from a kind and an index, both written in hex: numbered(3, 10) gives
// 00000003-0000-4000-8000-00000000000a. Projects use kind 2 and tasks use kind 3, so their ids
// never meet each other or userId, whose first group is 1.
QUuid numbered(int kind, int n)
{
    return QUuid(
        QStringLiteral("%1-0000-4000-8000-%2").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 16, QLatin1Char('0')));
}

} // namespace

// Members are built in declaration order, so client exists before directory and notifications take
// it. Keeping the bundle behind m_services fixes the addresses of these objects for the raw
// pointers that environment() returns.
struct TasksPageFixture::Services {
    // A loopback address nobody listens on: whatever the page asks for never leaves the process.
    zelvor::backend::BackendClient client{
        {QUrl(QStringLiteral("http://127.0.0.1:9")), QByteArray("fixture"), QUrl(QStringLiteral("http://127.0.0.1:9"))},
        SupabaseService::clientOptions(),
        nullptr,
        std::make_shared<SystemClock>()};
    DirectoryStore directory{client};
    NotificationAPIService notifications{client, [] { return std::optional(TasksPageFixture::userId); }};
};

TasksPageFixture::TasksPageFixture() : m_services(std::make_unique<Services>())
{
}

TasksPageFixture::~TasksPageFixture() = default;

TaskPageEnvironment TasksPageFixture::environment() const
{
    TaskPageEnvironment environment;
    environment.client = &m_services->client;
    environment.directory = &m_services->directory;
    environment.notifications = &m_services->notifications;
    environment.currentUserId = [] { return std::optional(userId); };
    return environment;
}

std::unique_ptr<TasksViewModel> TasksPageFixture::makeModel(std::optional<SmartFilter> filter,
                                                            const QList<Project> &projects,
                                                            const QList<TaskItem> &tasks) const
{
    auto model = std::make_unique<TasksViewModel>(filter, environment());
    // Groups the rows once for userId before returning, so the model is filled without any load.
    model->regroup(projects, tasks, std::nullopt, userId);
    return model;
}

QList<Project> TasksPageFixture::projects(int count)
{
    static const char *colors[] = {"bg-violet-500", "bg-sky-500", "bg-emerald-500", "bg-amber-500", "bg-rose-500"};
    QList<Project> projects;
    // At least one project is made even for a count of 0 or below, which tasks() needs because it
    // takes t modulo the project count. Names are padded to two digits (Project 01), and colours
    // repeat every five projects.
    for (int p = 0; p < std::max(1, count); ++p) {
        Project project;
        project.id = numbered(2, p);
        project.name = QStringLiteral("Project %1").arg(p + 1, 2, 10, QLatin1Char('0'));
        project.color = QString::fromLatin1(colors[p % 5]);
        projects.append(project);
    }
    return projects;
}

QList<TaskItem> TasksPageFixture::tasks(int count, const QList<Project> &projects)
{
    QList<TaskItem> tasks;
    tasks.reserve(count);
    for (int t = 0; t < count; ++t) {
        TaskItem task;
        task.id = numbered(3, t);
        task.title = QStringLiteral("Task %1 of the fixture").arg(t + 1);
        // Tasks go round the projects in turn: 7 tasks over 3 projects land in projects 0, 1, 2,
        // 0, 1, 2, 0.
        task.projectId = projects[t % projects.size()].id;
        task.position = t;
        tasks.append(task);
    }
    return tasks;
}

TasksPageFixture::Workspace TasksPageFixture::workspace(int taskCount, int projectCount)
{
    Workspace workspace;
    workspace.projects = projects(projectCount);
    workspace.tasks = tasks(taskCount, workspace.projects);
    return workspace;
}
