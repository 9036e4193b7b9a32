// The notifications list draws a divider under every row but the last. Whichever row stops or
// starts being last must be announced, also when only a removal, an arrival or a move changed it:
// a view keeps the mark a row had when it arrived.

#include "viewmodels/notifications/NotificationListModel.h"
#include "platform/foundation/ManualClock.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "support/DividerView.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

CalendarContext fixedCalendar()
{
    return CalendarContext(QTimeZone("UTC"), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                           std::make_shared<ManualClock>(Timestamp::fromMicros(1'700'000'000'000'000)));
}

// "a b c" as notifications a, b and c, newest first.
QList<NotificationListRow> notifications(const char *letters)
{
    QList<NotificationListRow> rows;
    for (const QString &letter : QString::fromLatin1(letters).split(u' ', Qt::SkipEmptyParts)) {
        AppNotification notification;
        notification.id = QUuid(letter.at(0).unicode(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        notification.message = letter;
        rows.append({notification, std::nullopt});
    }
    return rows;
}

TEST(NotificationListModel, OnlyTheLastRowGoesWithoutADividerAfterEveryChange)
{
    const std::pair<const char *, const char *> transitions[] = {
        {"a b c", "a b"},   // the last row leaves
        {"a b c", "b c"},   // the first row leaves
        {"a b c", "c a b"}, // the last row moves to the top
        {"a b c", "b c a"}, // the first row moves to the end
        {"a b c", "a c b"}, // the last two swap
        {"a b", "a b c d"}, // several rows arrive at the end
        {"c d", "a b c d"}, // rows arrive at the top
        {"a b c", "d"},     // every row replaced
        {"a", ""},          // the list empties
        {"", "a b"},        // an empty list fills
        {"a b c", "a b c"}, // nothing changes
    };
    for (const auto &[from, to] : transitions) {
        const CalendarContext calendar = fixedCalendar();
        NotificationListModel model(
            calendar, std::make_shared<const RelativeTimeFormatter>(calendar.locale(), calendar.timeZone()));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(notifications(from));
        DividerView view(model, NotificationListModel::isLastRole);
        QSignalSpy counts(&model, &NotificationListModel::countChanged);
        model.setRows(notifications(to));
        EXPECT_EQ(view.shown(), DividerView::onlyLastMarked(model.rowCount())) << from << " -> " << to;
        EXPECT_EQ(counts.size(), notifications(from).size() == notifications(to).size() ? 0 : 1)
            << from << " -> " << to;
    }
}

} // namespace
