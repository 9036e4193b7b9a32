/*
 * Turns the selected tasks into per-person coverage: makeBulkAssignRoster counts how many tasks
 * list each person, and coverageOf answers none for anybody never counted.
 */
#include "ui/taskrows/MacBulkAssignRoster.h"

#include <QtCore/QSet>

MacBulkAssignCoverage MacBulkAssignRoster::coverageOf(const QUuid &personId) const
{
    return coverage.value(personId, MacBulkAssignCoverage::none());
}

MacBulkAssignRoster makeBulkAssignRoster(MacQuickAddPeople people, const QList<TaskItem> &tasks)
{
    QHash<QUuid, qint64> counts;
    for (const TaskItem &task : tasks) {
        // counted is rebuilt for every task, so an id repeated within one task adds only once.
        QSet<QUuid> counted;
        for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
            if (!counted.contains(id)) {
                counted.insert(id);
                counts[id] += 1;
            }
        }
    }
    const qint64 taskCount = tasks.size();
    QHash<QUuid, MacBulkAssignCoverage> coverage;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Example with 3 tasks: a person on 3 gets all, a person on 2 gets partial(2), and a
        // person on none gets no entry. With zero tasks nothing is counted, so coverage stays
        // empty.
        coverage.insert(it.key(),
                        it.value() >= taskCount ? MacBulkAssignCoverage::all()
                                                : MacBulkAssignCoverage::partial(it.value()));
    }
    return {std::move(people), std::move(coverage), taskCount};
}
