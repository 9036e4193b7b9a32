/*
 * Tracks the single open pool on the page: the person and that pool's task ids. Opening a pool
 * closes the previously open lane's controller. `visibility` opens on the first open and closes
 * only when close runs. sync keeps the open pool's task set current or closes it, and deletes the
 * controllers of lanes that left.
 */
#include "ui/pipeline/MacPipelinePoolPresentation.h"

MacPipelinePoolPresentation::MacPipelinePoolPresentation(QObject *parent)
    : QObject(parent), m_visibility(new Controller(this))
{
}

MacPipelinePoolPresentation::Controller *MacPipelinePoolPresentation::controller(const QUuid &personId)
{
    // Controllers are made on first request and parented to this object.
    Controller *&controller = m_controllers[personId];
    if (!controller)
        controller = new Controller(this);
    return controller;
}

bool MacPipelinePoolPresentation::isPresenting(const MacPipelineRowKey &key) const
{
    return m_currentPersonId == key.personId && m_currentTaskIds.contains(key.taskId);
}

void MacPipelinePoolPresentation::toggle(const QUuid &personId, const QSet<QUuid> &taskIds)
{
    // Toggling the open lane closes it, and so does an empty task set; with nothing open, close
    // returns at once.
    if (taskIds.isEmpty() || m_currentPersonId == personId) {
        close();
        return;
    }
    // When switching lanes, only the old lane's controller closes; `visibility` stays open
    // throughout.
    if (m_currentPersonId)
        controller(*m_currentPersonId)->setOpen(false);
    m_currentPersonId = personId;
    m_currentTaskIds = taskIds;
    controller(personId)->setOpen(true);
    m_visibility->setOpen(true);
}

void MacPipelinePoolPresentation::close()
{
    if (!m_currentPersonId)
        return;
    // The id is copied before the reset so its controller can still be closed afterwards.
    const QUuid person = *m_currentPersonId;
    m_currentPersonId.reset();
    m_currentTaskIds.clear();
    controller(person)->setOpen(false);
    m_visibility->setOpen(false);
}

void MacPipelinePoolPresentation::sync(const QHash<QUuid, QSet<QUuid>> &poolsByPerson)
{
    if (m_currentPersonId) {
        // value gives an empty set for a person missing from the map, so the pool of a lane that
        // left closes too.
        const QSet<QUuid> tasks = poolsByPerson.value(*m_currentPersonId);
        if (tasks.isEmpty())
            close();
        else
            m_currentTaskIds = tasks;
    }
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        if (poolsByPerson.contains(it.key())) {
            ++it;
        } else {
            // If the open lane has left, it was already closed above, so its deleted controller no
            // longer counts as open.
            it.value()->deleteLater();
            it = m_controllers.erase(it);
        }
    }
}

#include "moc_MacPipelinePoolPresentation.cpp"
