#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QUuid>

#include <initializer_list>
#include <optional>

// Small values for the task page tests: people, projects, tasks and groups with only what a case
// needs. Ids are numbered so a case can name them.
namespace taskpages_fixtures {

inline QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline Profile person(int n, const QString &name)
{
    Profile profile;
    profile.id = id(n);
    profile.name = name;
    return profile;
}

inline Project project(int n, const QString &name, std::optional<QString> organization = std::nullopt)
{
    Project value;
    value.id = id(n);
    value.name = name;
    value.organizationName = std::move(organization);
    return value;
}

inline TaskItem task(int n, int projectN, const QString &title = QStringLiteral("Task"))
{
    TaskItem value;
    value.id = id(n);
    value.title = title;
    value.projectId = id(projectN);
    return value;
}

inline TasksProjectGroup group(const Project &project, std::initializer_list<int> taskNumbers)
{
    TasksProjectGroup value{project, {}};
    for (int n : taskNumbers)
        value.tasks.append(task(n, 0).withProjectId(project.id));
    return value;
}

} // namespace taskpages_fixtures
