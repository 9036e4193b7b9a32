/*
 * Reads and writes per-user hide flags kept as JSON dictionaries in the user defaults. Each query
 * and each update reads the stored dictionary afresh instead of caching it.
 */
#include "ui/taskpages/MacTaskPagePresentationMemory.h"

#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"

QString MacTaskPagePresentationMemory::userKey(const QUuid &userId)
{
    // One fixed spelling per id, so reads and writes always address the same key.
    return UuidText::lower(userId);
}

bool MacTaskPagePresentationMemory::hidesTaskUpdates(const QUuid &userId) const
{
    return flag(hiddenTaskUpdatesKey, userId);
}

bool MacTaskPagePresentationMemory::hidesTrackers(const QUuid &userId) const
{
    return flag(hiddenTrackersKey, userId);
}

void MacTaskPagePresentationMemory::setHidden(bool hidden, const QString &settingKey, const QString &userKey)
{
    QMap<QString, bool> entries = read(settingKey);
    // Only true is ever stored. Showing an item removes the key, so a missing entry means shown.
    if (hidden)
        entries.insert(userKey, true);
    else
        entries.remove(userKey);
    // The whole dictionary is rebuilt from the fresh read, so other users' entries are written
    // back as they were.
    Json stored = Json::object();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        stored[it.key().toStdString()] = it.value();
    m_defaults.setJson(settingKey, stored);
}

QMap<QString, bool> MacTaskPagePresentationMemory::read(const QString &settingKey) const
{
    const std::optional<Json> stored = m_defaults.json(settingKey);
    if (!stored || !stored->is_object())
        return {};
    QMap<QString, bool> entries;
    for (const auto &[key, value] : stored->items()) {
        // One non-boolean value makes the whole dictionary read as empty, so the next write keeps
        // only that write's entry.
        if (!value.is_boolean())
            return {};
        entries.insert(QString::fromStdString(key), value.get<bool>());
    }
    return entries;
}

bool MacTaskPagePresentationMemory::flag(const QString &settingKey, const QUuid &userId) const
{
    // A user with no entry reads as false.
    return read(settingKey).value(userKey(userId), false);
}
