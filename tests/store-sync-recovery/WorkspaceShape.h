#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <ostream>

class MacDataStore;

// Which projects, tasks and pipeline rows a workspace store holds, by id and list: enough to
// tell the previous workspace, the whole new one and anything in between apart.
struct WorkspaceShape {
    QSet<QUuid> projects;
    QSet<QUuid> knownProjects;
    QSet<QUuid> teamProjects;
    QSet<QUuid> personalProjects;
    QSet<QUuid> openTasks;
    QSet<QUuid> focusTasks;
    QSet<QUuid> completedThisWeek;
    QSet<QUuid> personalOpenTasks;
    QSet<QString> ranks;
    QSet<QString> workingMarks;

    static WorkspaceShape of(const MacDataStore &store);

    friend bool operator==(const WorkspaceShape &, const WorkspaceShape &) = default;
    friend void PrintTo(const WorkspaceShape &shape, std::ostream *out);
};
