// The milestones card's composer: a trimmed title with at most one of its two dates, each picked
// on the milestone calendar popover; the due date as picked, the completed date at noon.
#include "ui/projectpage/MacMilestoneComposer.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds an instant on a day of May 2026 at the given wall-clock time in Berlin, dereferencing the
// optional that fromQDateTime returns.
Timestamp composerAt(int day, int hour, int minute = 0)
{
    return *Timestamp::fromQDateTime(QDateTime(QDate(2026, 5, day), QTime(hour, minute), QTimeZone("Europe/Berlin")));
}

// Every composer here sees "now" as 4 May 16:20 Berlin through a manual clock, so the expected
// dates and labels below are fixed; weeks start on Monday and labels are English.
CalendarContext composerCalendar()
{
    return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday,
                           std::make_shared<ManualClock>(composerAt(4, 16, 20)));
}

// The popover opened by `open`, the day picked in its calendar, then "Set".
void pick(MacMilestoneComposer &composer, void (MacMilestoneComposer::*open)(), int day)
{
    (composer.*open)();
    // The day is handed over at noon, yet the expected due dates keep 16:20, so only the day is
    // taken from this pick.
    composer.datePicker()->pickDay(composerAt(day, 12).toQDateTime());
    composer.datePicker()->set();
}

// The expected submitted signal: its arguments 0, 1 and 2 are compared with these three fields.
struct Added {
    QString title;
    std::optional<Timestamp> dueDate;
    std::optional<Timestamp> completedAt;
};

} // namespace

TEST(MilestoneComposerTest, AddsTheTrimmedTitleWithAtMostOneDate)
{
    using Composer = MacMilestoneComposer;
    // One scenario: a label for failure messages, the steps run on a freshly started composer, and
    // the submission expected, if any.
    struct Case {
        const char *what;
        std::function<void(Composer &)> steps;
        std::optional<Added> added; // none: nothing is added
    };
    const QList<Case> cases{
        {"a title with blanks and line breaks around it",
         [](Composer &c) { c.setDraft(QStringLiteral("  Launch\n ")); }, Added{"Launch", {}, {}}},
        {"a draft of blanks and line breaks", [](Composer &c) { c.setDraft(QStringLiteral(" \n\t")); }, {}},
        {"a due date goes out as the calendar left it",
         [](Composer &c) {
             c.setDraft(QStringLiteral("Beta"));
             // The popover's draft starts at today, 4 May 16:20, so picking the 9th gives 9 May
             // 16:20.
             pick(c, &Composer::openDueDate, 9);
         },
         Added{"Beta", composerAt(9, 16, 20), {}}},
        {"a completed date goes out at noon of its day",
         [](Composer &c) {
             c.setDraft(QStringLiteral("Kickoff"));
             // A completed date drops the draft's time of day: picking the 2nd gives 2 May 12:00,
             // not 16:20.
             pick(c, &Composer::openCompletedDate, 2);
         },
         Added{"Kickoff", {}, composerAt(2, 12)}},
        {"a cleared due date lets a completed date in",
         [](Composer &c) {
             c.setDraft(QStringLiteral("Review"));
             pick(c, &Composer::openDueDate, 9);
             // Reopening a drafted due date offers Clear; clearing it empties the due date, so the
             // completed picker takes effect again.
             c.openDueDate();
             c.datePicker()->clear();
             pick(c, &Composer::openCompletedDate, 3);
         },
         Added{"Review", {}, composerAt(3, 12)}},
        {"the completed date's popover stays shut while a due date is drafted",
         [](Composer &c) {
             c.setDraft(QStringLiteral("Ship"));
             pick(c, &Composer::openDueDate, 9);
             // A due date is drafted, so the expected result shows that the pick and Set that
             // follow change neither date.
             c.openCompletedDate();
             c.datePicker()->pickDay(composerAt(1, 12).toQDateTime());
             c.datePicker()->set();
         },
         Added{"Ship", composerAt(9, 16, 20), {}}},
        {"a popover closed without Set or Clear drafts nothing",
         [](Composer &c) {
             c.setDraft(QStringLiteral("Plan"));
             c.openDueDate();
             c.datePicker()->pickDay(composerAt(9, 12).toQDateTime());
             // Dismissing throws away the day picked on the 9th, and the title goes out undated.
             c.datePicker()->dismiss();
         },
         Added{"Plan", {}, {}}},
    };
    for (const Case &c : cases) {
        // Each row gets its own composer and spy, so no drafted date or title carries over between
        // rows.
        Composer composer(composerCalendar());
        QSignalSpy submitted(&composer, &Composer::submitted);
        composer.startAdding();
        c.steps(composer);
        // canAdd must match whether a submission is expected, e.g. false for the draft of only
        // blanks and line breaks.
        EXPECT_EQ(composer.canAdd(), c.added.has_value()) << c.what;
        // submit is also called when canAdd is false; in every case the composer must close and
        // empty its draft, and it emits only when there is something to add.
        composer.submit();

        EXPECT_FALSE(composer.isAdding()) << c.what;
        EXPECT_TRUE(composer.draft().isEmpty()) << c.what;
        // ASSERT stops the row on a wrong count, so first() below is never read from an empty spy.
        ASSERT_EQ(submitted.size(), c.added ? 1 : 0) << c.what;
        if (!c.added)
            continue;
        EXPECT_EQ(submitted.first().at(0).toString(), c.added->title) << c.what;
        // Both dates travel as std::optional<Timestamp> inside the signal's QVariants, so an unset
        // date compares as nullopt.
        EXPECT_EQ(submitted.first().at(1).value<std::optional<Timestamp>>(), c.added->dueDate) << c.what;
        EXPECT_EQ(submitted.first().at(2).value<std::optional<Timestamp>>(), c.added->completedAt) << c.what;
    }
}

TEST(MilestoneComposerTest, ADraftedDateHidesTheOtherPickerAndNamesItsDay)
{
    MacMilestoneComposer composer(composerCalendar());
    composer.startAdding();
    EXPECT_EQ(composer.dueDateLabel(), QStringLiteral("Due date"));
    EXPECT_EQ(composer.completedDateLabel(), QStringLiteral("Completed date"));
    // With nothing drafted, both pickers are offered.
    EXPECT_TRUE(composer.showsDueDatePicker() && composer.showsCompletedDatePicker());

    // Without a drafted date the popover opens on today and offers no "Clear".
    composer.openDueDate();
    // No date is drafted yet, so the popover opens on the clock's now, 4 May 16:20.
    EXPECT_EQ(composer.datePicker()->draft(), composerAt(4, 16, 20));
    EXPECT_FALSE(composer.datePicker()->allowsClearing());
    composer.datePicker()->pickDay(composerAt(9, 12).toQDateTime());
    composer.datePicker()->set();
    // A set due date names its day in English month-day form, and the completed picker disappears,
    // which keeps at most one date.
    EXPECT_EQ(composer.dueDateLabel(), QStringLiteral("May 9"));
    EXPECT_FALSE(composer.showsCompletedDatePicker());

    // Reopened on the drafted day, which may now be cleared.
    composer.openDueDate();
    // The reopened draft is the drafted 9 May 16:20, not today.
    EXPECT_EQ(composer.datePicker()->draft(), composerAt(9, 16, 20));
    EXPECT_TRUE(composer.datePicker()->allowsClearing());

    // Cancel closes the popover and drops the draft; the next start is empty.
    composer.setDraft(QStringLiteral("Beta"));
    // The popover opened on the line above is still up; reset must close it and drop both the
    // title and the drafted date.
    composer.reset();
    EXPECT_FALSE(composer.datePicker()->isPresented());
    composer.startAdding();
    EXPECT_EQ(composer.dueDateLabel(), QStringLiteral("Due date"));
    EXPECT_TRUE(composer.showsCompletedDatePicker());
}

// The inline rename beside the composer: adding and renaming exclude each other, and only Return
// sends the text, exactly as typed.
TEST(MilestoneComposerTest, RenameAndAddingExcludeEachOtherAndOnlyReturnRenames)
{
    using Composer = MacMilestoneComposer;
    // One rename scenario, with the renames expected, whether adding is still open, and which id
    // is still being renamed.
    struct Case {
        const char *what;
        std::function<void(Composer &)> steps;
        QStringList renamed; // "id:title" of each rename sent
        bool addingAfter;
        QString renamingAfter;
    };
    const QList<Case> cases{
        {"Return sends an emptied title as it stands",
         [](Composer &c) {
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
             c.setRenameDraft(QString());
             // The emptied draft is sent as "A:" with no fallback to the old title.
             c.commitRename();
         },
         {QStringLiteral("A:")},
         false,
         QString()},
        {"Escape sends nothing",
         [](Composer &c) {
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
             c.setRenameDraft(QStringLiteral("Gamma"));
             c.cancelRename();
         },
         {},
         false,
         QString()},
        {"a rename elsewhere moves without sending the first",
         [](Composer &c) {
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
             c.setRenameDraft(QStringLiteral("Gamma"));
             // Starting a second rename drops the first's draft "Gamma" without emitting; the
             // commit sends B with its starting title, since nothing was typed for it.
             c.beginRename(QStringLiteral("B"), QStringLiteral("Launch"));
             c.commitRename();
         },
         {QStringLiteral("B:Launch")},
         false,
         QString()},
        {"the plus drops an open rename",
         [](Composer &c) {
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
             // The plus ends the rename, so the commit that follows has nothing to send.
             c.startAdding();
             c.commitRename();
         },
         {},
         true,
         QString()},
        {"a rename hides an open composer",
         [](Composer &c) {
             c.startAdding();
             c.setDraft(QStringLiteral("Kickoff"));
             // The rename closes the composer, but its "Kickoff" draft is kept, as the last block
             // checks.
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
         },
         {},
         false,
         QStringLiteral("A")},
        {"collapsing the card ends both",
         [](Composer &c) {
             c.startAdding();
             c.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
             c.endEditing();
         },
         {},
         false,
         QString()},
    };
    for (const Case &row : cases) {
        Composer composer(composerCalendar());
        QStringList renamed;
        // Each rename is recorded as "id:title" so one list comparison checks both arguments.
        QObject::connect(&composer, &Composer::renameSubmitted, [&renamed](const QString &id, const QString &title) {
            renamed.append(id + QLatin1Char(':') + title);
        });
        int added = 0;
        // No rename path may add a milestone; the count must stay 0.
        QObject::connect(&composer, &Composer::submitted, [&added] { ++added; });
        row.steps(composer);
        EXPECT_EQ(renamed, row.renamed) << row.what;
        EXPECT_EQ(composer.isAdding(), row.addingAfter) << row.what;
        EXPECT_EQ(composer.renamingId(), row.renamingAfter) << row.what;
        EXPECT_EQ(added, 0) << row.what;
        // With no rename open, the rename draft must have been cleared as well.
        if (row.renamingAfter.isEmpty()) {
            EXPECT_TRUE(composer.renameDraft().isEmpty()) << row.what;
        }
    }

    // A composer hidden by a rename keeps its draft until the next plus empties it.
    Composer composer(composerCalendar());
    composer.startAdding();
    composer.setDraft(QStringLiteral("Kickoff"));
    composer.beginRename(QStringLiteral("A"), QStringLiteral("Beta"));
    EXPECT_EQ(composer.draft(), QStringLiteral("Kickoff"));
    // The next plus empties the kept draft.
    composer.startAdding();
    EXPECT_TRUE(composer.draft().isEmpty());
}
