// The Notifications tab's fixed rules: the push row for every permission, the summary line and
// which column each switch writes.

#include "ui/settings/MacNotificationPreferenceItem.h"
#include "ui/settings/MacNotificationSettingsEditor.h"
#include "ui/settings/MacPushPermissionRow.h"

#include <gtest/gtest.h>

using Status = zelvor::desktop::NotificationAuthorizationStatus;
using Accessory = MacPushPermissionRow::Accessory;
using Action = MacPushPermissionRow::Action;
using Key = MacNotificationPreferenceItem::Key;

// One row of the table per permission state, with whether a request is running and whether a
// settings program can be opened.
TEST(NotificationSettingsRules, PushRowForEachPermission)
{
    struct Case {
        Status status;
        bool requesting;
        bool canOpenSettings;
        const char *title;
        const char *tint;
        Accessory accessory;
        Action action;
        // The button's title when the accessory is a button, otherwise the pill's text.
        const char *control; // the button's title or the pill
        bool enabled;
    };
    // A denied permission with nothing to open leaves out the button; the value 9 is outside the
    // known states and gives the unavailable row.
    const Case cases[] = {
        {Status::notDetermined, false, false, "Allow push notifications", "accent", Accessory::button, Action::allow,
         "Allow", true},
        {Status::notDetermined, true, false, "Allow push notifications", "accent", Accessory::button, Action::allow,
         "Requesting\u2026", false},
        {Status::denied, false, true, "Push notifications are off", "textSecondary", Accessory::button,
         Action::openDesktopSettings, "Open Desktop Settings", true},
        // Nothing to open: the button is left out.
        {Status::denied, false, false, "Push notifications are off", "textSecondary", Accessory::none, Action::none, "",
         true},
        {Status::authorized, false, true, "Push notifications are allowed", "success", Accessory::pill, Action::none,
         "Allowed", true},
        {Status::provisional, false, true, "Push notifications are delivered quietly", "success", Accessory::pill,
         Action::none, "Allowed quietly", true},
        {Status::ephemeral, false, true, "Push notifications are temporarily allowed", "success", Accessory::pill,
         Action::none, "Allowed temporarily", true},
        {static_cast<Status>(9), false, true, "Push notification status is unavailable", "accent", Accessory::pill,
         Action::none, "Unknown", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case builds the row from its three inputs alone.
        const MacPushPermissionRow row = MacPushPermissionRow::forStatus(c.status, c.requesting, c.canOpenSettings);
        EXPECT_EQ(row.title, QString::fromUtf8(c.title));
        EXPECT_EQ(row.tint, QString::fromUtf8(c.tint));
        EXPECT_EQ(row.accessory, c.accessory);
        EXPECT_EQ(row.action, c.action);
        // The control text is read from the pill or the button, whichever the accessory shows.
        const QString control = row.accessory == Accessory::pill ? row.pill : row.buttonTitle;
        EXPECT_EQ(control, QString::fromUtf8(c.control));
        EXPECT_EQ(row.buttonEnabled, c.enabled);
    }
    // The denied row's detail points the user to the desktop's settings.
    EXPECT_EQ(MacPushPermissionRow::forStatus(Status::denied, false, true).detail,
              QStringLiteral("Allow Zelvor in your desktop's settings to receive push alerts."));
    // The unknown state tints the row "accent" but its pill "textSecondary".
    EXPECT_EQ(MacPushPermissionRow::forStatus(static_cast<Status>(9), false, true).pillTint,
              QStringLiteral("textSecondary"));
}

TEST(NotificationSettingsRules, SummaryHeadlineCountsUnread)
{
    // Zero reads "All caught up", one uses the singular and larger counts the plural.
    EXPECT_EQ(MacNotificationSettingsEditor::summaryHeadline(0), QStringLiteral("All caught up"));
    EXPECT_EQ(MacNotificationSettingsEditor::summaryHeadline(1), QStringLiteral("1 unread notification"));
    EXPECT_EQ(MacNotificationSettingsEditor::summaryHeadline(2), QStringLiteral("2 unread notifications"));
}

TEST(NotificationSettingsRules, EachSwitchWritesItsOwnColumnByName)
{
    // The tab lists due dates before trackers; the columns must not follow positions.
    const QStringList order{QStringLiteral("comments"), QStringLiteral("status"),       QStringLiteral("assignments"),
                            QStringLiteral("projects"), QStringLiteral("taskDueDates"), QStringLiteral("trackers")};
    const QStringList columns{QStringLiteral("comments"),       QStringLiteral("status"),
                              QStringLiteral("assignments"),    QStringLiteral("projects"),
                              QStringLiteral("task_due_dates"), QStringLiteral("trackers")};
    // There are six items in the tab's order, checked against the two lists above by index.
    const auto &items = MacNotificationPreferenceItem::all();
    ASSERT_EQ(items.size(), 6);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Key key = items[i].key;
        EXPECT_EQ(MacNotificationPreferenceItem::rawValue(key), order[i]);
        EXPECT_EQ(MacNotificationPreferenceItem::fromRawValue(order[i]), key);
        // Each key writes "pref_" plus its column for the category and "email_" plus its column
        // for e-mail; due dates map to task_due_dates.
        EXPECT_EQ(MacNotificationPreferenceItem::column(key, false).columnName(), QStringLiteral("pref_") + columns[i]);
        EXPECT_EQ(MacNotificationPreferenceItem::column(key, true).columnName(), QStringLiteral("email_") + columns[i]);
        // A fresh preferences value reads every flag as on; turning one key off leaves exactly one
        // flag off, so setFlag and flag use the same field for each key.
        NotificationPreferences preferences;
        MacNotificationPreferenceItem::setFlag(preferences, key, false);
        EXPECT_FALSE(MacNotificationPreferenceItem::flag(preferences, key));
        int off = 0;
        for (const auto &other : items)
            off += MacNotificationPreferenceItem::flag(preferences, other.key) ? 0 : 1;
        EXPECT_EQ(off, 1);
    }
    // Only the camel-case raw names are keys; the column spelling is not one.
    EXPECT_FALSE(MacNotificationPreferenceItem::fromRawValue(QStringLiteral("task_due_dates")));
}
