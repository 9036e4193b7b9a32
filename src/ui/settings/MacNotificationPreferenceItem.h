#pragma once

#include "services/domain/NotificationPreferences.h"
#include "services/workspace/NotificationPreferenceColumn.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One of the six categories that both switch groups of the Notifications tab show, in the
// tab's order. The flags and the columns are mapped by name: the tab lists due dates before
// trackers, the preferences the other way round.
struct MacNotificationPreferenceItem {
    enum class Key { comments, status, assignments, projects, taskDueDates, trackers };

    Key key = Key::comments;
    QString title;
    QString detail;
    QString symbol;

    static const QList<MacNotificationPreferenceItem> &all();
    // "comments", "status", "assignments", "projects", "taskDueDates", "trackers".
    static QString rawValue(Key key);
    static std::optional<Key> fromRawValue(const QString &raw);
    static NotificationPreferenceColumn::Category category(Key key);
    static bool flag(const NotificationPreferences &preferences, Key key);
    static void setFlag(NotificationPreferences &preferences, Key key, bool isOn);
    // The category switch writes "pref_…", the e-mail switch "email_…".
    static NotificationPreferenceColumn column(Key key, bool isEmail);
};
