#include "WorkspaceShape.h"

#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

template <typename List>
QSet<QUuid> taskIds(const List &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

template <typename List>
QSet<QString> rowKeys(const List &rows)
{
    QSet<QString> keys;
    for (const auto &row : rows)
        keys.insert(row.id());
    return keys;
}

QString sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return u'{' + texts.join(QStringLiteral(", ")) + u'}';
}

QString describe(const QSet<QUuid> &ids)
{
    QStringList texts;
    for (const QUuid &id : ids)
        texts.append(UuidText::lower(id).left(8));
    return sorted(texts);
}

QString describe(const QSet<QString> &keys)
{
    return sorted(QStringList(keys.cbegin(), keys.cend()));
}

} // namespace

WorkspaceShape WorkspaceShape::of(const MacDataStore &store)
{
    WorkspaceShape shape;
    for (const Project &project : store.projects)
        shape.projects.insert(project.id);
    shape.knownProjects = store.knownProjectIds;
    shape.teamProjects = store.visibleProjectIds;
    shape.personalProjects = store.personalProjectIds;
    shape.openTasks = taskIds(store.activeTasks);
    shape.focusTasks = taskIds(store.focusTasks);
    if (store.recentlyCompletedTasks)
        shape.completedThisWeek = taskIds(*store.recentlyCompletedTasks);
    shape.personalOpenTasks = taskIds(store.personalActiveTasks);
    shape.ranks = rowKeys(store.ranks);
    shape.workingMarks = rowKeys(store.pipelineWorking);
    return shape;
}

void PrintTo(const WorkspaceShape &shape, std::ostream *out)
{
    const QString text = QStringLiteral("projects %1 known %2 team %3 personal %4 open %5 focus %6 completed %7 "
                                        "personal open %8 ranks %9 working %10")
                             .arg(describe(shape.projects), describe(shape.knownProjects), describe(shape.teamProjects),
                                  describe(shape.personalProjects), describe(shape.openTasks),
                                  describe(shape.focusTasks), describe(shape.completedThisWeek),
                                  describe(shape.personalOpenTasks), describe(shape.ranks),
                                  describe(shape.workingMarks));
    *out << text.toStdString();
}
