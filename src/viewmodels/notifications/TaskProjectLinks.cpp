#include "viewmodels/notifications/TaskProjectLinks.h"

namespace {

// Beyond this many changed rows a list is read in full: a load replaced it.
constexpr qsizetype taskProjectLinksComparedRows = 512;

} // namespace

QSet<QUuid> TaskProjectLinks::follow(const TaskStoreSnapshot &snapshot)
{
    QSet<QUuid> relinked;
    followList(snapshot.activeTasks, m_active, relinked);
    followList(snapshot.focusTasks, m_focus, relinked);
    if (m_scope == Scope::withPersonal) {
        followList(snapshot.personalActiveTasks, m_personalActive, relinked);
        followList(snapshot.personalFocusTasks, m_personalFocus, relinked);
    }
    for (auto it = snapshot.completedTasksByProject.cbegin(); it != snapshot.completedTasksByProject.cend(); ++it)
        followList(it.value(), m_completedByProject[it.key()], relinked);
    return relinked;
}

void TaskProjectLinks::followList(const StoreList<TaskItem> &list, std::optional<StoreList<TaskItem>> &seen,
                                  QSet<QUuid> &relinked)
{
    const std::optional<QSet<QUuid>> changed =
        seen ? list.changedKeysSince(*seen, taskProjectLinksComparedRows) : std::nullopt;
    if (changed) {
        for (const QUuid &id : *changed) {
            if (const TaskItem *task = list.findKey(id))
                link(*task, relinked);
        }
    } else {
        for (const TaskItem &task : list)
            link(task, relinked);
    }
    seen = list;
}

void TaskProjectLinks::link(const TaskItem &task, QSet<QUuid> &relinked)
{
    const auto held = m_projectIdByTask.find(task.id);
    if (held == m_projectIdByTask.end())
        m_projectIdByTask.insert(task.id, task.projectId);
    else if (*held != task.projectId)
        *held = task.projectId;
    else
        return;
    relinked.insert(task.id);
}
