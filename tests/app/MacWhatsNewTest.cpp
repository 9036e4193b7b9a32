/*
 * Checks the release-notes table behind the What's New view and the rule that decides whether it
 * counts as unread. The first test walks every day of the table. The second feeds stored last-read
 * values into hasUnread, then drives a MacWhatsNewState backed by a throwaway settings file
 * through markAllRead and reads back the label, tooltip, stored value and row roles.
 * QAbstractItemModelTester watches the state as a model for the whole second test.
 */
#include "design/SymbolTable.h"
#include "platform/settings/UserDefaults.h"
#include "ui/whatsnew/MacWhatsNewReleaseNotes.h"
#include "ui/whatsnew/MacWhatsNewState.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(MacWhatsNewTest, TableKeepsItsShape)
{
    const QList<MacWhatsNewDay> &days = MacWhatsNewReleaseNotes::days();
    // The counts here (20 days, 77 entries) are pinned, so adding or removing a release note means
    // updating them.
    ASSERT_EQ(days.size(), 20);
    EXPECT_EQ(days.first().date, MacWhatsNewReleaseNotes::newestReleaseDate);
    int entries = 0;
    for (qsizetype index = 0; index < days.size(); ++index) {
        if (index > 0) {
            // Each day must be older than the one before it, so days.first() is the newest and two
            // equal dates fail.
            EXPECT_LT(days.at(index).date, days.at(index - 1).date) << "dates strictly descending";
        }
        // Titles only need to be unique within one day; the set is rebuilt for each day.
        QSet<QString> titles;
        for (const MacWhatsNewEntry &entry : days.at(index).entries) {
            EXPECT_FALSE(titles.contains(entry.title)) << entry.title.toStdString();
            titles.insert(entry.title);
            EXPECT_FALSE(entry.detail.trimmed().isEmpty());
            // A card without its symbol draws an empty tile.
            EXPECT_TRUE(symbol_table::glyph(entry.symbol)) << entry.symbol.toStdString();
        }
        entries += int(days.at(index).entries.size());
    }
    EXPECT_EQ(entries, 77);
}

TEST(MacWhatsNewTest, UnreadRuleAndMarkingRead)
{
    // An empty stored value and one older than the newest release count as unread; the newest
    // release's own date, a later one and text that is not a date do not.
    const QList<std::pair<QString, bool>> cases{
        {QString(), true},
        {QStringLiteral("2026-08-01"), true},
        {QStringLiteral("2026-08-07"), false},
        {QStringLiteral("2026-09-01"), false},
        {QStringLiteral("zzz"), false},
    };
    for (const auto &[stored, unread] : cases)
        EXPECT_EQ(MacWhatsNewReleaseNotes::hasUnread(stored), unread) << stored.toStdString();

    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults(folder.filePath(QStringLiteral("defaults.conf")));
    MacWhatsNewState state(defaults);
    // Fatal mode stops the test at the first model-contract violation the state commits.
    QAbstractItemModelTester tester(&state, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(state.buttonLabel(), QStringLiteral("What's New, unread"));
    QSignalSpy changes(&state, &MacWhatsNewState::readStateChanged);
    // One call emits readStateChanged exactly once and stores the newest release date under
    // lastReadDateKey in the settings file.
    state.markAllRead();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(defaults.string(QString::fromLatin1(MacWhatsNewState::lastReadDateKey)), QStringLiteral("2026-08-07"));
    EXPECT_FALSE(state.hasUnread());
    EXPECT_EQ(state.footerTooltip(), QStringLiteral("You have already marked all release notes as read"));
    // IsFirstRole is true for row 0 and false for row 1.
    EXPECT_TRUE(state.data(state.index(0), MacWhatsNewState::IsFirstRole).toBool());
    EXPECT_FALSE(state.data(state.index(1), MacWhatsNewState::IsFirstRole).toBool());
}

} // namespace
