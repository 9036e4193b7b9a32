#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace zelvor::settings {
class UserDefaults;
}

// Per user and across launches, whether the task pages hide task updates and trackers. Each
// setting is one dictionary from the user's lower-case id to true; a user who shows the item has
// no entry. Every call reads the defaults afresh, so pages writing one after the other never lose
// each other's entries. GUI thread only.
class MacTaskPagePresentationMemory final {
public:
    static inline const QString hiddenTaskUpdatesKey = QStringLiteral("mac.taskPages.hiddenTaskUpdates.v1");
    static inline const QString hiddenTrackersKey = QStringLiteral("mac.taskPages.hiddenTrackers.v1");

    explicit MacTaskPagePresentationMemory(zelvor::settings::UserDefaults &defaults) : m_defaults(defaults) { }

    // The key a user's entry is stored under: the canonical id text in lower case.
    static QString userKey(const QUuid &userId);

    bool hidesTaskUpdates(const QUuid &userId) const;
    bool hidesTrackers(const QUuid &userId) const;
    // Adds the user's entry when `hidden`, else removes it, and writes the whole setting back.
    void setHidden(bool hidden, const QString &settingKey, const QString &userKey);

private:
    // The stored dictionary; anything but an object of booleans reads as empty.
    QMap<QString, bool> read(const QString &settingKey) const;
    bool flag(const QString &settingKey, const QUuid &userId) const;

    zelvor::settings::UserDefaults &m_defaults;
};
