/*
 * Order-keeping list helpers for assignee edits; each builds a new list and leaves its arguments
 * unchanged.
 */
#include "viewmodels/tasks/TaskAssigneeChange.h"

QList<QUuid> appendMissingIds(const QList<QUuid> &ids, const QList<QUuid> &added)
{
    QList<QUuid> result = ids;
    for (const QUuid &id : added) {
        // The check searches the growing result, not ids, so an id repeated within added is also
        // appended once.
        if (!result.contains(id))
            result.append(id);
    }
    return result;
}

QList<QUuid> removeIds(const QList<QUuid> &ids, const QSet<QUuid> &removed)
{
    QList<QUuid> result;
    for (const QUuid &id : ids) {
        if (!removed.contains(id))
            result.append(id);
    }
    return result;
}
