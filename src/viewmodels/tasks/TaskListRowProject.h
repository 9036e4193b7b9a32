#pragma once

#include "models/Project.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What a task row shows of the project it is listed under. A page lists thousands of rows, and a
// whole project in each would copy every field of it per row.
struct TaskListRowProject {
    QUuid id;
    QString name;
    std::optional<QString> organizationName;

    static TaskListRowProject of(const Project &project)
    {
        return {project.id, project.name, project.organizationName};
    }

    friend bool operator==(const TaskListRowProject &, const TaskListRowProject &) = default;
};
