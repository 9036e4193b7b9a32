#pragma once

#include "ui/projectpage/MacProjectPresentationMemory.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

class MacTaskPagePresentationMemory;

// What a project page shows of itself for its user: the sections the user collapsed (remembered
// per user and project) and whether rows show their latest updates and the trackers card shows
// (remembered per user, shared with the task pages). Read once when the page is made; each change
// is written through at once. A setter returns whether anything changed.
class MacProjectViewOptions final {
public:
    using Section = MacProjectPresentationMemory::Section;

    // Without memories (component tests) nothing is read or written.
    MacProjectViewOptions(QUuid userId, QUuid projectId, MacProjectPresentationMemory *projectMemory,
                          MacTaskPagePresentationMemory *taskMemory);

    const QSet<Section> &collapsedSections() const { return m_collapsed; }
    bool isExpanded(Section section) const { return !m_collapsed.contains(section); }
    bool setSectionExpanded(Section section, bool expanded);
    bool hidesTaskUpdates() const { return m_hidesTaskUpdates; }
    bool setHidesTaskUpdates(bool hidden);
    bool hidesTrackers() const { return m_hidesTrackers; }
    bool setHidesTrackers(bool hidden);

private:
    QUuid m_userId;
    QUuid m_projectId;
    MacProjectPresentationMemory *m_projectMemory;
    MacTaskPagePresentationMemory *m_taskMemory;
    QSet<Section> m_collapsed;
    bool m_hidesTaskUpdates = false;
    bool m_hidesTrackers = false;
};
