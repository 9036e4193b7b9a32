/*
 * Holds select mode and the picked ids. Every change to the ids goes through setIds, which marks
 * ids changed only when the new set differs, and each edit answers a Change so the page redraws
 * only what moved.
 */
#include "viewmodels/tasks/TasksPagePicks.h"

#include "platform/foundation/UuidText.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <utility>

QStringList TasksPagePicks::idTexts() const
{
    QStringList texts;
    texts.reserve(m_ids.size());
    for (const QUuid &id : m_ids)
        texts.append(UuidText::upper(id));
    // Sorting gives the same text list for the same set whatever the hash order.
    texts.sort();
    return texts;
}

TasksPagePicks::Change TasksPagePicks::setIds(QSet<QUuid> ids)
{
    if (m_ids == ids)
        return {};
    m_ids = std::move(ids);
    return {false, true};
}

TasksPagePicks::Change TasksPagePicks::enter()
{
    if (m_selectMode)
        return {};
    m_selectMode = true;
    // Entering empties the picks; ids reads true only when picks set outside select mode had to be
    // dropped.
    return {true, setIds({}).ids};
}

TasksPagePicks::Change TasksPagePicks::leave()
{
    // exchange answers the old mode, so leaving while already off reports the mode unchanged.
    const bool modeChanged = std::exchange(m_selectMode, false);
    return {modeChanged, setIds({}).ids};
}

TasksPagePicks::Change TasksPagePicks::toggle(const QUuid &taskId)
{
    QSet<QUuid> ids = m_ids;
    // remove answers false when the id was not picked, so toggle adds it instead.
    if (!ids.remove(taskId))
        ids.insert(taskId);
    return setIds(std::move(ids));
}

TasksPagePicks::Change TasksPagePicks::pickAll(const QList<TasksProjectGroup> &groups)
{
    QSet<QUuid> ids = m_ids;
    ids.reserve(ids.size() + TasksProjectGrouping::taskCount(groups));
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks)
            ids.insert(task.id);
    }
    return setIds(std::move(ids));
}

TasksPagePicks::Change TasksPagePicks::drop(const QSet<QUuid> &taskIds)
{
    if (!m_selectMode)
        return {};
    // Set difference: ids that were never picked have no effect.
    return setIds(m_ids - taskIds);
}

TasksPagePicks::Change TasksPagePicks::keepShown(const QSet<QUuid> &shownIds)
{
    if (!m_selectMode)
        return {};
    // With nothing shown, leave() ends select mode and clears the picks in one Change.
    if (shownIds.isEmpty())
        return leave();
    // Intersection keeps only picks still on the page; a set already inside shownIds reports no
    // change.
    return setIds(m_ids & shownIds);
}
