/*
 * Keeps a project page's collapsed sections and its two hide flags in memory, reads them from the
 * two presentation memories at construction, and writes each change straight back. Each setter
 * compares first and returns false without writing when nothing would change, so the caller can
 * emit its change signal only on true.
 */
#include "ui/projectpage/MacProjectViewOptions.h"

#include "ui/taskpages/MacTaskPagePresentationMemory.h"

MacProjectViewOptions::MacProjectViewOptions(QUuid userId, QUuid projectId, MacProjectPresentationMemory *projectMemory,
                                             MacTaskPagePresentationMemory *taskMemory)
    : m_userId(userId), m_projectId(projectId), m_projectMemory(projectMemory), m_taskMemory(taskMemory)
{
    // Read once per page: reopening a project reads them again.
    if (m_projectMemory)
        m_collapsed = m_projectMemory->collapsedSections(m_userId, m_projectId);
    if (m_taskMemory) {
        m_hidesTaskUpdates = m_taskMemory->hidesTaskUpdates(m_userId);
        m_hidesTrackers = m_taskMemory->hidesTrackers(m_userId);
    }
}

bool MacProjectViewOptions::setSectionExpanded(Section section, bool expanded)
{
    // Builds the new set on a copy so it can be compared with the current one. Collapsing a
    // section that is already collapsed, or expanding one that is already open, leaves the sets
    // equal and writes nothing.
    QSet<Section> next = m_collapsed;
    if (expanded)
        next.remove(section);
    else
        next.insert(section);
    if (next == m_collapsed)
        return false;
    m_collapsed = std::move(next);
    if (m_projectMemory)
        m_projectMemory->setCollapsedSections(m_collapsed, m_userId, m_projectId);
    return true;
}

bool MacProjectViewOptions::setHidesTaskUpdates(bool hidden)
{
    if (m_hidesTaskUpdates == hidden)
        return false;
    m_hidesTaskUpdates = hidden;
    if (m_taskMemory)
        m_taskMemory->setHidden(hidden, MacTaskPagePresentationMemory::hiddenTaskUpdatesKey,
                                MacTaskPagePresentationMemory::userKey(m_userId));
    return true;
}

bool MacProjectViewOptions::setHidesTrackers(bool hidden)
{
    if (m_hidesTrackers == hidden)
        return false;
    m_hidesTrackers = hidden;
    if (m_taskMemory)
        m_taskMemory->setHidden(hidden, MacTaskPagePresentationMemory::hiddenTrackersKey,
                                MacTaskPagePresentationMemory::userKey(m_userId));
    return true;
}
