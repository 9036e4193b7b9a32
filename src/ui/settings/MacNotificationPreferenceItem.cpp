/*
 * Holds the fixed table of the six notification categories and the mappings from each Key to its
 * stored name, its column category and its flag in NotificationPreferences. all builds the table
 * once on first use; fromRawValue searches it, and column joins the switch family with the
 * category for a save.
 */
#include "ui/settings/MacNotificationPreferenceItem.h"

using Key = MacNotificationPreferenceItem::Key;
using Category = NotificationPreferenceColumn::Category;

const QList<MacNotificationPreferenceItem> &MacNotificationPreferenceItem::all()
{
    // A function-local static, built on the first call and shared by every caller; its order is
    // the order the tab draws, taskDueDates before trackers.
    static const QList<MacNotificationPreferenceItem> items{
        {Key::comments, QStringLiteral("Comments"),
         QStringLiteral("When someone comments on a task you're assigned to."), QStringLiteral("bubble.left")},
        {Key::status, QStringLiteral("Updates"), QStringLiteral("When an update is posted on your tasks."),
         QStringLiteral("waveform.path")},
        {Key::assignments, QStringLiteral("Task assignments"), QStringLiteral("When you're assigned to a new task."),
         QStringLiteral("person.crop.circle.badge.plus")},
        {Key::projects, QStringLiteral("Project membership"), QStringLiteral("When you're added to a project."),
         QStringLiteral("folder.badge.plus")},
        {Key::taskDueDates, QStringLiteral("Task due dates"),
         QStringLiteral("The day before and the day a task assigned to you is due."),
         QStringLiteral("calendar.badge.clock")},
        {Key::trackers, QStringLiteral("Tracker due dates"),
         QStringLiteral("When a tracker you're assigned to is due in 3 days, tomorrow, or today."),
         QStringLiteral("chart.bar")},
    };
    return items;
}

QString MacNotificationPreferenceItem::rawValue(Key key)
{
    switch (key) {
    case Key::comments:
        return QStringLiteral("comments");
    case Key::status:
        return QStringLiteral("status");
    case Key::assignments:
        return QStringLiteral("assignments");
    case Key::projects:
        return QStringLiteral("projects");
    case Key::taskDueDates:
        return QStringLiteral("taskDueDates");
    case Key::trackers:
        return QStringLiteral("trackers");
    }
    // Reached only for a value outside the enum's six; the switch covers each named key.
    return {};
}

std::optional<Key> MacNotificationPreferenceItem::fromRawValue(const QString &raw)
{
    // Compares each item's raw value exactly, so a name not among the six, or differing only in
    // case, yields nullopt.
    for (const MacNotificationPreferenceItem &item : all()) {
        if (rawValue(item.key) == raw)
            return item.key;
    }
    return std::nullopt;
}

// Maps by name, one case per key, not by position.
Category MacNotificationPreferenceItem::category(Key key)
{
    switch (key) {
    case Key::comments:
        return Category::comments;
    case Key::status:
        return Category::status;
    case Key::assignments:
        return Category::assignments;
    case Key::projects:
        return Category::projects;
    case Key::taskDueDates:
        return Category::taskDueDates;
    case Key::trackers:
        return Category::trackers;
    }
    // Fallback only for an out-of-range key value.
    return Category::comments;
}

bool MacNotificationPreferenceItem::flag(const NotificationPreferences &preferences, Key key)
{
    switch (key) {
    case Key::comments:
        return preferences.comments;
    case Key::status:
        return preferences.status;
    case Key::assignments:
        return preferences.assignments;
    case Key::projects:
        return preferences.projects;
    case Key::taskDueDates:
        return preferences.taskDueDates;
    case Key::trackers:
        return preferences.trackers;
    }
    // An out-of-range key reads as on.
    return true;
}

void MacNotificationPreferenceItem::setFlag(NotificationPreferences &preferences, Key key, bool isOn)
{
    // An out-of-range key changes nothing.
    switch (key) {
    case Key::comments:
        preferences.comments = isOn;
        break;
    case Key::status:
        preferences.status = isOn;
        break;
    case Key::assignments:
        preferences.assignments = isOn;
        break;
    case Key::projects:
        preferences.projects = isOn;
        break;
    case Key::taskDueDates:
        preferences.taskDueDates = isOn;
        break;
    case Key::trackers:
        preferences.trackers = isOn;
        break;
    }
}

// Example: trackers with isEmail true gives the email family with the trackers category; with
// false, the main switch family.
NotificationPreferenceColumn MacNotificationPreferenceItem::column(Key key, bool isEmail)
{
    return NotificationPreferenceColumn{
        isEmail ? NotificationPreferences::Family::email : NotificationPreferences::Family::mainSwitch, category(key)};
}
