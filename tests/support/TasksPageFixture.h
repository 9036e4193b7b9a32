#pragma once

#include "models/Project.h"
#include "models/SmartFilter.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class TasksViewModel;

// What a Tasks page over made-up rows stands on: a page model grouped from given rows, over a
// client, directory and notification service of its own whose address nobody listens on, so
// nothing it is asked to read or write leaves the process. Used to measure and look at the page
// without a workspace; it must outlive the models it makes. GUI thread.
class TasksPageFixture {
public:
    static inline const QUuid userId = QUuid(QStringLiteral("00000001-0000-4000-8000-000000000001"));

    TasksPageFixture();
    ~TasksPageFixture();

    TaskPageEnvironment environment() const;
    std::unique_ptr<TasksViewModel> makeModel(std::optional<SmartFilter> filter, const QList<Project> &projects,
                                              const QList<TaskItem> &tasks) const;

    // The rows a page opens over, as a workspace holds them before any page is shown.
    struct Workspace {
        QList<Project> projects;
        QList<TaskItem> tasks;
    };

    // `count` projects with names and colours, and `count` open tasks spread over them in turn.
    static QList<Project> projects(int count);
    static QList<TaskItem> tasks(int count, const QList<Project> &projects);
    // `taskCount` tasks over `projectCount` projects, none due.
    static Workspace workspace(int taskCount, int projectCount);

private:
    struct Services;
    std::unique_ptr<Services> m_services;
};
