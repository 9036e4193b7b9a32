#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace zelvor::settings {
class UserDefaults;
}

// Which sidebar groups each user collapsed, kept across launches in the user defaults under
// "mac.sidebar.collapsedSections": an object from the user's upper-case id to the sorted ids of
// that user's collapsed groups. Every call reads the stored value afresh. GUI thread only.
class MacSidebarMemory {
public:
    static inline const QString defaultsKey = QStringLiteral("mac.sidebar.collapsedSections");

    explicit MacSidebarMemory(zelvor::settings::UserDefaults &defaults);

    // Empty when nothing usable is stored: a value of the wrong shape reads as nothing for anyone.
    QSet<QString> collapsedSections(const QUuid &userId) const;
    // Replaces the user's entry (an empty set removes it) and writes the whole object back.
    void setCollapsedSections(const QSet<QString> &sections, const QUuid &userId);

private:
    zelvor::settings::UserDefaults &m_defaults;
};
