/*
 * Keeps the one task a project group shows expanded and exposes it to the view as upper-case id
 * text.
 */
#include "ui/taskpages/MacTaskExpansionGroup.h"

#include "platform/foundation/UuidText.h"

void MacTaskExpansionGroup::setTaskId(std::optional<QUuid> taskId)
{
    // An equal value emits nothing, so listeners hear only real changes.
    if (m_taskId == taskId)
        return;
    m_taskId = taskId;
    emit taskIdChanged();
}

QString MacTaskExpansionGroup::taskIdText() const
{
    // A collapsed group reads as empty text.
    return m_taskId ? UuidText::upper(*m_taskId) : QString();
}

#include "moc_MacTaskExpansionGroup.cpp"
