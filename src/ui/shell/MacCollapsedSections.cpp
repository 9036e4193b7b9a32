/*
 * Keeps the collapsed group ids in memory and writes the whole set back to the sidebar memory
 * after each change, but only while a user is set.
 */
#include "ui/shell/MacCollapsedSections.h"

#include "ui/shell/MacSidebarMemory.h"

MacCollapsedSections::MacCollapsedSections(MacSidebarMemory &memory, QObject *parent)
    : QObject(parent), m_memory(memory)
{
}

void MacCollapsedSections::setUserId(std::optional<QUuid> userId)
{
    m_userId = userId;
    m_ids = userId ? m_memory.collapsedSections(*userId) : QSet<QString>();
}

void MacCollapsedSections::toggle(const QString &groupId)
{
    // remove reports whether the id was present, so one call both expands and collapses. For
    // example, {a} toggled on a gives {}, and {} toggled on a gives {a}.
    if (!m_ids.remove(groupId))
        m_ids.insert(groupId);
    save();
}

void MacCollapsedSections::expand(const QString &groupId)
{
    // Saves and emits only when an id was actually removed.
    if (m_ids.remove(groupId))
        save();
}

void MacCollapsedSections::forget(const QString &groupId)
{
    m_ids.remove(groupId);
    save();
}

void MacCollapsedSections::save()
{
    if (m_userId)
        m_memory.setCollapsedSections(m_ids, *m_userId);
    emit changed();
}

#include "moc_MacCollapsedSections.cpp"
