/*
 * Checks the text helpers behind the notifications page, the bell and notification rows by feeding
 * each one a table of inputs and comparing the strings or numbers that come back. The page cases
 * pick the content (spinner, list, empty or error) from the load state. The bell cases derive the
 * title, badge, header, footer and popover row count from the unread and total counts. No call
 * needs any setup, state or order.
 */
#include "ui/notifications/MacNotificationsBellTexts.h"
#include "ui/notifications/MacNotificationsPageTexts.h"
#include "viewmodels/notifications/NotificationRowPresentation.h"

#include <gtest/gtest.h>

using Kind = TaskViewLoadState::Kind;

// The list wins whenever notifications exist, except while idle; "empty" needs a loaded state with
// nothing listed; "error" shows only with nothing listed, so an error over held notifications
// still gives "list".
TEST(MacNotificationsPageTextsTest, ContentFollowsTheLoadStateAndWhetherAnythingIsListed)
{
    struct Case {
        TaskViewLoadState state;
        bool hasNotifications;
        const char *content;
    };
    const Case cases[] = {
        {TaskViewLoadState::idle(), false, "spinner"},
        // An idle model shows the spinner even over notifications it already holds.
        {TaskViewLoadState::idle(), true, "spinner"},
        {TaskViewLoadState::loading(), false, "spinner"},
        {TaskViewLoadState::loading(), true, "list"},
        {TaskViewLoadState::loaded(), false, "empty"},
        {TaskViewLoadState::loaded(), true, "list"},
        {TaskViewLoadState::error(QStringLiteral("Offline")), false, "error"},
        {TaskViewLoadState::error(QStringLiteral("Offline")), true, "list"},
    };
    for (const Case &c : cases) {
        // The streamed message prints the kind as a number and the flag, so a failing row names
        // its own case.
        EXPECT_EQ(MacNotificationsPageTexts::content(c.state, c.hasNotifications).toStdString(), c.content)
            << static_cast<int>(c.state.kind) << " " << c.hasNotifications;
    }
}

TEST(MacNotificationsPageTextsTest, SubtitleConfirmationAndStatusSayTheCount)
{
    struct Case {
        int unread;
        bool hasNotifications;
        const char *subtitle;
    };
    // The subtitle stays empty when nothing is listed, even at zero unread; "Nothing unread"
    // appears only when notifications exist.
    const Case subtitles[] = {
        {0, false, ""}, {0, true, "Nothing unread"}, {1, true, "1 unread"}, {12, true, "12 unread"}};
    for (const Case &c : subtitles)
        EXPECT_EQ(MacNotificationsPageTexts::subtitle(c.unread, c.hasNotifications).toStdString(), c.subtitle);

    // The count switches both the article and the noun: 1 gives "This notification", 3 gives
    // "These 3 notifications".
    EXPECT_EQ(MacNotificationsPageTexts::markAllConfirmationMessage(1),
              "This notification will stop showing as unread. That cannot be undone.");
    EXPECT_EQ(MacNotificationsPageTexts::markAllConfirmationMessage(3),
              "These 3 notifications will stop showing as unread. That cannot be undone.");
    EXPECT_EQ(MacNotificationsPageTexts::markedReadStatus(1), "Marked 1 notification read");
    EXPECT_EQ(MacNotificationsPageTexts::markedReadStatus(7), "Marked 7 notifications read");
}

TEST(MacNotificationsBellTextsTest, TitleBadgeAndHeaderFollowTheUnreadCount)
{
    struct Case {
        int unread;
        const char *title;
        const char *badge;
        const char *header;
    };
    // The badge is empty at 0, the exact digit from 1 to 9, and "9+" from 10 on; at 0 the header
    // is empty and the title drops its count.
    const Case cases[] = {
        {0, "Notifications", "", ""},
        {1, "Notifications, 1 unread", "1", "1 unread"},
        {9, "Notifications, 9 unread", "9", "9 unread"},
        {10, "Notifications, 10 unread", "9+", "10 unread"},
        // The badge caps, the tooltip keeps the exact number.
        {250, "Notifications, 250 unread", "9+", "250 unread"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MacNotificationsBellTexts::bellTitle(c.unread).toStdString(), c.title);
        EXPECT_EQ(MacNotificationsBellTexts::badgeText(c.unread).toStdString(), c.badge);
        EXPECT_EQ(MacNotificationsBellTexts::headerUnreadLine(c.unread).toStdString(), c.header);
    }
}

TEST(MacNotificationsBellTextsTest, ThePopoverShowsTwentyAndTheFooterCountsEveryNotification)
{
    struct Case {
        int total;
        int shown;
        const char *footer;
    };
    // shownRowCount caps at 20, and the footer names the total only once it exceeds the rows
    // shown: 20 gives "Open Notifications", 21 gives "See all 21 notifications" over 20 rows.
    const Case cases[] = {
        {0, 0, "Open Notifications"},
        {20, 20, "Open Notifications"},
        {21, 20, "See all 21 notifications"},
        {57, 20, "See all 57 notifications"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MacNotificationsBellTexts::shownRowCount(c.total), c.shown);
        EXPECT_EQ(MacNotificationsBellTexts::footerTitle(c.total).toStdString(), c.footer);
    }
}

TEST(NotificationRowPresentationTest, AnOpenableRowSaysWhereTheClickGoes)
{
    // With a true first argument the second one chooses task or project; with a false first
    // argument the tooltip is empty whatever the second is.
    EXPECT_EQ(NotificationRowPresentation::openTooltip(true, true), "Go to task");
    EXPECT_EQ(NotificationRowPresentation::openTooltip(true, false), "Go to project");
    EXPECT_TRUE(NotificationRowPresentation::openTooltip(false, true).isEmpty());
    // A false argument gives a fill opacity of 0.09 and a true one doubles it to 0.18.
    EXPECT_DOUBLE_EQ(NotificationRowPresentation::markReadFillOpacity(false), 0.09);
    EXPECT_DOUBLE_EQ(NotificationRowPresentation::markReadFillOpacity(true), 0.18);
}
