#pragma once

#include "models/Project.h"
#include "models/SmartFilter.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "store/TaskStoreSnapshot.h"
#include "store/TaskStoreSource.h"
#include "viewmodels/tasks/TaskGroupingBasis.h"
#include "viewmodels/tasks/TasksPageRows.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>
#include <utility>

// How a store change reaches a task page's groups and rows row by row, and what it is told
// against: the store's lists the groups were last built from, the team projects they show, and
// the tasks the page changed itself since. GUI thread.
class TasksStoreChanges {
public:
    // A store change touching more tasks than this rebuilds the page instead of applying rows.
    static constexpr qsizetype rowByRowLimit = 64;

    enum class Outcome { rebuild, unchanged, changed };

    TasksStoreChanges(std::optional<SmartFilter> filter, CalendarContext calendar);

    // The team projects the page groups its tasks under, in their order; set by each rebuild.
    void setShownProjects(const QList<Project> &projects);
    // What the groups were built from or brought up to: the next change is told against it.
    void remember(const TaskStoreSnapshot &snapshot, const QUuid &userId);
    bool hasBasis() const { return m_basis.has_value(); }
    // The groups no longer follow the store: the next change rebuilds them.
    void forget() { m_basis.reset(); }
    // Tasks the page changed in its groups itself; the next change re-reads them from the store.
    void noteLocalChanges(const QSet<QUuid> &taskIds) { m_locallyChangedIds.unite(taskIds); }

    // Brings `groups` and `rows` to the snapshot for the tasks `named` (all of them when null);
    // `rebuild`, with nothing changed, when only a rebuild gives the exact page.
    Outcome apply(QList<TasksProjectGroup> &groups, TasksPageRows &rows, const TasksPageRows::Listing &listing,
                  const TaskStoreSource &source, const TaskStoreSnapshot &snapshot, const QUuid &userId,
                  const QSet<QUuid> *named);

private:
    std::optional<QSet<QUuid>> changedTaskIds(const TaskStoreSnapshot &snapshot, const QUuid &userId,
                                              const QSet<QUuid> *named) const;
    // Each changed task that keeps its place (or leaves the page) updated where it stands; none,
    // with nothing changed, when one of them needs the full placement.
    std::optional<bool> applyInPlace(QList<TasksProjectGroup> &groups, TasksPageRows &rows,
                                     const TasksPageRows::Listing &listing, const TaskStoreSource &source,
                                     const QSet<QUuid> &changed, const QUuid &userId) const;
    void insertInGroups(QList<TasksProjectGroup> &groups, const TaskItem &task,
                        const TaskStoreSnapshot &snapshot) const;
    bool shows(const TaskItem &task, const QUuid &userId, Timestamp now) const;

    std::optional<SmartFilter> m_filter;
    CalendarContext m_calendar;
    QSet<QUuid> m_visibleProjectIds;
    // Where each team project's group stands among the page's groups.
    QHash<QUuid, int> m_groupOrder;
    std::optional<TaskGroupingBasis> m_basis;
    QSet<QUuid> m_locallyChangedIds;
};
