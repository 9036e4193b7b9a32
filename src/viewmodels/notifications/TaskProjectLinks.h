#pragma once

#include "models/TaskItem.h"
#include "store/StoreList.h"
#include "store/TaskStoreSnapshot.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// Which project each task the store has held belongs to, read from the store's task lists. Links
// are only ever added or overwritten, so a row about a task that has since left the store still
// finds its project. Each reading after the first looks only at the rows that changed since the
// one before, so following a large workspace costs what a revision changed.
class TaskProjectLinks {
public:
    // Which of the snapshot's lists to follow besides the team's open, focus and completed tasks.
    enum class Scope { team, withPersonal };

    explicit TaskProjectLinks(Scope scope) : m_scope(scope) { }

    // Follows the snapshot's lists; returns the tasks whose link was added or changed.
    QSet<QUuid> follow(const TaskStoreSnapshot &snapshot);
    const QHash<QUuid, QUuid> &projectIdByTask() const { return m_projectIdByTask; }

private:
    void followList(const StoreList<TaskItem> &list, std::optional<StoreList<TaskItem>> &seen, QSet<QUuid> &relinked);
    void link(const TaskItem &task, QSet<QUuid> &relinked);

    Scope m_scope;
    QHash<QUuid, QUuid> m_projectIdByTask;
    std::optional<StoreList<TaskItem>> m_active;
    std::optional<StoreList<TaskItem>> m_focus;
    std::optional<StoreList<TaskItem>> m_personalActive;
    std::optional<StoreList<TaskItem>> m_personalFocus;
    QHash<QUuid, std::optional<StoreList<TaskItem>>> m_completedByProject;
};
