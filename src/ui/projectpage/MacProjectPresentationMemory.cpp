/*
 * Stores collapsed project-page sections in user defaults as one JSON object that is rewritten
 * whole on each change. Reads parse that object into a sorted map of string lists, writes edit the
 * map and serialise it back, and sections travel as fixed raw strings.
 */
#include "ui/projectpage/MacProjectPresentationMemory.h"

#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

using Entries = QMap<QString, QStringList>;

// The stored dictionary as a whole; one value that is not a list of strings spoils all of it.
Entries readEntries(const zelvor::settings::UserDefaults &defaults)
{
    const std::optional<Json> stored = defaults.json(MacProjectPresentationMemory::defaultsKey);
    // A missing key or a value that is not an object reads as no entries.
    if (!stored || !stored->is_object())
        return {};
    Entries entries;
    for (const auto &[key, value] : stored->items()) {
        if (!value.is_array())
            return {};
        QStringList names;
        for (const Json &name : value) {
            if (!name.is_string())
                return {};
            names.append(QString::fromStdString(name.get<std::string>()));
        }
        entries.insert(QString::fromStdString(key), names);
    }
    return entries;
}

} // namespace

QString MacProjectPresentationMemory::rawValue(Section section)
{
    switch (section) {
    case Section::trackers:
        return QStringLiteral("trackers");
    case Section::tasks:
        return QStringLiteral("tasks");
    case Section::milestones:
        return QStringLiteral("milestones");
    }
    // Unreached for the three listed sections; it keeps every control path returning.
    return {};
}

std::optional<MacProjectPresentationMemory::Section> MacProjectPresentationMemory::section(const QString &rawValue)
{
    for (const Section candidate : {Section::trackers, Section::tasks, Section::milestones}) {
        if (MacProjectPresentationMemory::rawValue(candidate) == rawValue)
            return candidate;
    }
    return std::nullopt;
}

QString MacProjectPresentationMemory::collapsedSectionsKey(const QUuid &userId, const QUuid &projectId)
{
    // Lower-case UUIDs joined by a colon; changing the case or the separator would orphan stored
    // entries.
    return UuidText::lower(userId) + QLatin1Char(':') + UuidText::lower(projectId);
}

QSet<MacProjectPresentationMemory::Section>
MacProjectPresentationMemory::collapsedSections(const QUuid &userId, const QUuid &projectId) const
{
    QSet<Section> sections;
    // Unknown names are skipped, so one stray string does not hide the known sections beside it.
    for (const QString &name : readEntries(m_defaults).value(collapsedSectionsKey(userId, projectId))) {
        if (const std::optional<Section> known = section(name))
            sections.insert(*known);
    }
    return sections;
}

void MacProjectPresentationMemory::setCollapsedSections(const QSet<Section> &sections, const QUuid &userId,
                                                        const QUuid &projectId)
{
    const QString key = collapsedSectionsKey(userId, projectId);
    // Other pairs' entries are carried over from the stored object; if that object was malformed
    // they are lost, since readEntries returned empty.
    Entries entries = readEntries(m_defaults);
    if (sections.isEmpty()) {
        entries.remove(key);
    } else {
        QStringList names;
        for (const Section section : sections)
            names.append(rawValue(section));
        // Sorting makes the stored list independent of QSet order: tasks and trackers always store
        // as ["tasks", "trackers"].
        std::sort(names.begin(), names.end());
        entries.insert(key, names);
    }
    // An empty map still writes an empty object rather than removing the key.
    Json stored = Json::object();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        Json names = Json::array();
        for (const QString &name : it.value())
            names.push_back(name.toStdString());
        stored[it.key().toStdString()] = std::move(names);
    }
    m_defaults.setJson(defaultsKey, stored);
}
