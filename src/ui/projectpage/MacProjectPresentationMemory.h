#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

namespace zelvor::settings {
class UserDefaults;
}

// Which sections of a project page a user collapsed, per user and project and across launches:
// one dictionary under one defaults key, from "<user id>:<project id>" (lower case) to the sorted
// raw values of the collapsed sections. A pair with nothing collapsed has no entry. A stored
// value that is not a dictionary of string lists reads as empty as a whole, and the next write
// starts afresh. GUI thread only.
class MacProjectPresentationMemory final {
public:
    enum class Section { trackers, tasks, milestones };

    static inline const QString defaultsKey = QStringLiteral("mac.project.collapsedSections.v1");

    explicit MacProjectPresentationMemory(zelvor::settings::UserDefaults &defaults) : m_defaults(defaults) { }

    static QString rawValue(Section section);
    static std::optional<Section> section(const QString &rawValue);
    static QString collapsedSectionsKey(const QUuid &userId, const QUuid &projectId);

    QSet<Section> collapsedSections(const QUuid &userId, const QUuid &projectId) const;
    void setCollapsedSections(const QSet<Section> &sections, const QUuid &userId, const QUuid &projectId);

private:
    zelvor::settings::UserDefaults &m_defaults;
};

inline size_t qHash(MacProjectPresentationMemory::Section section, size_t seed = 0)
{
    return qHash(static_cast<int>(section), seed);
}
