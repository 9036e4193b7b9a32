/*
 * Reads and writes each user's collapsed section ids as one JSON object in the user defaults.
 * Every call parses the whole stored value through storedEntries, which rejects all of it if any
 * part has the wrong shape. A write then replaces one user's entry and writes the whole object
 * back, so other users' entries survive it. When the stored value is malformed, the next write
 * replaces it with the writing user's entry alone.
 */
#include "ui/shell/MacSidebarMemory.h"

#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Entries = std::map<std::string, std::vector<std::string>>;

// The stored object, or nothing when it is missing or any entry is not an array of text.
std::optional<Entries> storedEntries(const zelvor::settings::UserDefaults &defaults)
{
    // A missing value, or one that is not an object, yields nothing.
    const std::optional<Json> stored = defaults.json(MacSidebarMemory::defaultsKey);
    if (!stored || !stored->is_object())
        return std::nullopt;
    Entries entries;
    for (const auto &[user, ids] : stored->items()) {
        // One bad entry discards every user's entries, not only its own.
        if (!ids.is_array())
            return std::nullopt;
        std::vector<std::string> values;
        for (const Json &id : ids) {
            if (!id.is_string())
                return std::nullopt;
            values.push_back(id.get<std::string>());
        }
        entries.emplace(user, std::move(values));
    }
    return entries;
}

} // namespace

MacSidebarMemory::MacSidebarMemory(zelvor::settings::UserDefaults &defaults) : m_defaults(defaults)
{
}

QSet<QString> MacSidebarMemory::collapsedSections(const QUuid &userId) const
{
    const std::optional<Entries> entries = storedEntries(m_defaults);
    if (!entries)
        return {};
    // The lookup uses the id's upper-case UTF-8 text, the same form setCollapsedSections writes.
    const auto found = entries->find(UuidText::upperUtf8(userId));
    if (found == entries->end())
        return {};
    QSet<QString> sections;
    // Duplicate ids in a stored array collapse into one member of the set.
    for (const std::string &id : found->second)
        sections.insert(QString::fromStdString(id));
    return sections;
}

void MacSidebarMemory::setCollapsedSections(const QSet<QString> &sections, const QUuid &userId)
{
    Entries entries = storedEntries(m_defaults).value_or(Entries{});
    const std::string key = UuidText::upperUtf8(userId);
    // An empty set removes the user's key instead of storing an empty array.
    if (sections.isEmpty()) {
        entries.erase(key);
    } else {
        std::vector<std::string> ids;
        for (const QString &id : sections)
            ids.push_back(id.toStdString());
        // Plain byte order of UTF-8 is code point order: no locale rules.
        std::sort(ids.begin(), ids.end());
        entries[key] = std::move(ids);
    }
    // std::map iterates in key order, so users are written sorted by their id text.
    Json object = Json::object();
    for (const auto &[user, ids] : entries)
        object[user] = ids;
    // The object is written whole; other users' entries come from the read at the start of this
    // call.
    m_defaults.setJson(defaultsKey, object);
}
