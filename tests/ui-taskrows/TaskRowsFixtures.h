/*
 * Builds minimal people, projects and tasks for task row cases, each with a deterministic id from
 * a small integer so cases can refer to the same item by number.
 */
#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QUuid>

#include <initializer_list>
#include <optional>

// Small values for the task row tests: people, projects and tasks with only what a case needs.
namespace taskrows_fixtures {

// Pads n to twelve decimal digits in the last group, so id(7) ends in 000000000007 and the same n
// always gives the same id.
inline QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline Profile person(int n, const QString &name, std::optional<QString> organization = std::nullopt)
{
    Profile profile;
    profile.id = id(n);
    profile.name = name;
    profile.organizationName = std::move(organization);
    return profile;
}

inline Project project(int n, const QString &name)
{
    Project value;
    value.id = id(n);
    value.name = name;
    return value;
}

inline TaskItem task(int n, const QString &title = QStringLiteral("Task"))
{
    TaskItem value;
    value.id = id(n);
    value.title = title;
    // Every fixture task belongs to the project with id(900), so project(900, ...) matches them.
    value.projectId = id(900);
    return value;
}

// Assignee ids keep the order and any repeats of the list given, e.g. assigned(1, {3, 3}) holds
// id(3) twice.
inline TaskItem assigned(int n, std::initializer_list<int> people)
{
    TaskItem value = task(n);
    QList<QUuid> ids;
    for (int p : people)
        ids.append(id(p));
    value.assigneeIds = ids;
    return value;
}

} // namespace taskrows_fixtures
