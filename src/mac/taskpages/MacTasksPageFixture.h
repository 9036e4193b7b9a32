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

// What a synthetic Tasks page stands on: a page model grouped from given rows, over a client,
// directory and notification service of its own that are never asked for anything, since a
// fixture page changes nothing. Used to measure and look at the page without a workspace; it
// must outlive the models it makes. GUI thread.
class MacTasksPageFixture {
public:
    static inline const QUuid userId = QUuid(QStringLiteral("00000001-0000-4000-8000-000000000001"));

    MacTasksPageFixture();
    ~MacTasksPageFixture();

    TaskPageEnvironment environment() const;
    std::unique_ptr<TasksViewModel> makeModel(std::optional<SmartFilter> filter, const QList<Project> &projects,
                                              const QList<TaskItem> &tasks) const;

    // `count` projects with names and colours, and `count` open tasks spread over them in turn.
    static QList<Project> projects(int count);
    static QList<TaskItem> tasks(int count, const QList<Project> &projects);

private:
    struct Services;
    std::unique_ptr<Services> m_services;
};
