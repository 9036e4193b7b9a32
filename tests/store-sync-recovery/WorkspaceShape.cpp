/*
 * Reduces a MacDataStore's state to sets of ids and row keys, so that two workspaces can be
 * compared with == in tests. of copies each list out of store.state(). PrintTo prints every set in
 * sorted order, because QSet iteration order is not fixed, and gtest calls it to show values in
 * failed expectations.
 */
#include "WorkspaceShape.h"

#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

// Collects task ids into a set, so duplicates and list order do not matter.
template <typename List>
QSet<QUuid> taskIds(const List &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

// Uses each row's id() as its key, which gives QString keys for rank and working rows.
template <typename List>
QSet<QString> rowKeys(const List &rows)
{
    QSet<QString> keys;
    for (const auto &row : rows)
        keys.insert(row.id());
    return keys;
}

// Sorts so that the same set always prints the same way: {"b", "a"} prints as "{a, b}", and an
// empty set prints as "{}".
QString sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return u'{' + texts.join(QStringLiteral(", ")) + u'}';
}

// Prints only the first 8 characters of each lower-case UUID to keep messages short. The
// comparison itself still uses whole ids.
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
    for (const Project &project : store.state().projects)
        shape.projects.insert(project.id);
    shape.knownProjects = store.state().knownProjectIds;
    shape.teamProjects = store.state().visibleProjectIds;
    shape.personalProjects = store.state().personalProjectIds;
    shape.openTasks = taskIds(store.state().activeTasks);
    shape.focusTasks = taskIds(store.state().focusTasks);
    // If recentlyCompletedTasks is absent, completedThisWeek stays empty, the same as a loaded but
    // empty list, so the shape does not tell those two cases apart.
    if (store.state().recentlyCompletedTasks)
        shape.completedThisWeek = taskIds(*store.state().recentlyCompletedTasks);
    shape.personalOpenTasks = taskIds(store.state().personalActiveTasks);
    shape.ranks = rowKeys(store.state().ranks);
    shape.workingMarks = rowKeys(store.state().pipelineWorking);
    return shape;
}

void PrintTo(const WorkspaceShape &shape, std::ostream *out)
{
    const QString text =
        QStringLiteral("projects %1 known %2 team %3 personal %4 open %5 focus %6 completed %7 "
                       "personal open %8 ranks %9 working %10")
            .arg(describe(shape.projects), describe(shape.knownProjects), describe(shape.teamProjects),
                 describe(shape.personalProjects), describe(shape.openTasks), describe(shape.focusTasks),
                 describe(shape.completedThisWeek), describe(shape.personalOpenTasks), describe(shape.ranks),
                 describe(shape.workingMarks));
    *out << text.toStdString();
}
