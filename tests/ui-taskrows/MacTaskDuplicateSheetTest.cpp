/*
 * Tests the duplicate-task sheet state together with its coordinator, driving the async duplicate
 * call by hand. `ScriptedDuplicator` records each requested title and suspends the coroutine until
 * `release` emits `released`. It then either throws the scripted error or returns the scripted
 * outcome. `SheetFixture` wires duplicator, coordinator and sheet in that order and then sets the
 * target, which seeds the sheet's title. The tests check trimming, a single request per submit,
 * blocked dismissal while in flight, error display and reset, the session-changed state, and that
 * a new target ignores an earlier request's end.
 */
#include "ui/taskrows/MacTaskDuplicateSheetState.h"
#include "ui/taskrows/MacTaskDuplicationCoordinator.h"

#include "TaskRowsFixtures.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace taskrows_fixtures;

namespace {

// A duplicate operation the test answers by hand: each request waits until the test releases it
// with an outcome or an error.
class ScriptedDuplicator final : public QObject, public MacTaskDuplicator {
    Q_OBJECT
public:
    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem, QString title) override
    {
        titles.append(title);
        // Every request waiting here resumes on the same `released` emission, so one `release`
        // answers all pending calls.
        co_await qCoro(this, &ScriptedDuplicator::released);
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        co_return outcome;
    }

    void release() { emit released(); }

    QStringList titles;
    QString error;
    TaskDuplicationOutcome outcome;

signals:
    void released();
};

struct SheetFixture {
    SheetFixture()
    {
        // A Qt application must exist before the QObject-based pieces run their signals and
        // event-loop waits.
        ensureQtApp();
        coordinator.setDuplicator(&duplicator);
        sheet.setCoordinator(&coordinator);
        coordinator.setTarget(task(1, QStringLiteral("Write brief")));
    }

    bool settled()
    {
        // Waits up to 5000 ms for the request to finish, returning false on timeout so callers can
        // `ASSERT` on it.
        return zelvor::testing::waitUntil([this] { return !sheet.isSubmitting(); }, 5000);
    }

    ScriptedDuplicator duplicator;
    MacTaskDuplicationCoordinator coordinator;
    MacTaskDuplicateSheetState sheet;
};

TEST(MacTaskDuplicateSheet, StartsWithTheTaskTitleAndSubmitsItTrimmedOnce)
{
    SheetFixture f;
    EXPECT_EQ(f.sheet.title(), "Write brief");
    EXPECT_TRUE(f.sheet.canSubmit());
    f.sheet.setTitle("  Write brief v2 \n");
    f.sheet.submit();
    // The second submit arrives while the first is in flight and must not start another request.
    f.sheet.submit();
    EXPECT_TRUE(f.sheet.isSubmitting());
    EXPECT_EQ(f.sheet.duplicateButtonTitle(), "Duplicating…");
    EXPECT_FALSE(f.sheet.canSubmit());
    EXPECT_FALSE(f.sheet.canDismiss());
    // Cancel is ignored while submitting, so the coordinator keeps the sheet presented.
    f.sheet.cancel();
    EXPECT_TRUE(f.coordinator.isPresented()) << "the sheet stays while a request is in flight";
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return f.duplicator.titles.size() == 1; }));

    // A created outcome ends the request and makes the coordinator dismiss the sheet.
    f.duplicator.outcome = TaskDuplicationOutcome::created(task(2), {});
    f.duplicator.release();
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !f.coordinator.isPresented(); }));
    EXPECT_EQ(f.duplicator.titles, QStringList({"Write brief v2"})) << "one request for a double submit";
}

TEST(MacTaskDuplicateSheet, BlankTitleCannotBeSubmitted)
{
    SheetFixture f;
    // A title of only spaces, newlines and tabs trims to empty, so submit does nothing and sets no
    // error.
    f.sheet.setTitle(" \n\t ");
    EXPECT_FALSE(f.sheet.canSubmit());
    f.sheet.submit();
    EXPECT_FALSE(f.sheet.isSubmitting());
    EXPECT_TRUE(f.sheet.errorMessage().isEmpty());
}

TEST(MacTaskDuplicateSheet, AnErrorStaysUnderTheFieldUntilTheNextTry)
{
    SheetFixture f;
    f.duplicator.error = "The project is archived.";
    f.sheet.submit();
    f.duplicator.release();
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.sheet.errorMessage(), "The project is archived.");
    // The accessibility label prefixes the raw error message.
    EXPECT_EQ(f.sheet.errorAccessibilityLabel(), "Duplicate task error: The project is archived.");
    EXPECT_TRUE(f.sheet.canSubmit());
    EXPECT_TRUE(f.coordinator.isPresented());

    f.sheet.submit();
    // The message is already empty right after submit, before the duplicator is released.
    EXPECT_TRUE(f.sheet.errorMessage().isEmpty()) << "a new try clears the message before it runs";
    f.duplicator.error.clear();
    f.duplicator.outcome = TaskDuplicationOutcome::created(task(2), {});
    f.duplicator.release();
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !f.coordinator.isPresented(); }));
}

TEST(MacTaskDuplicateSheet, SessionChangeLeavesOnlyDone)
{
    SheetFixture f;
    int focusReleases = 0;
    QObject::connect(&f.sheet, &MacTaskDuplicateSheetState::releaseFocus, [&] { ++focusReleases; });
    // The outcome is left default-constructed. The expectations show the sheet treating this as
    // created-before-session-changed: a Done button with no Duplicate button, and one focus
    // release.
    f.sheet.submit();
    f.duplicator.release();
    ASSERT_TRUE(f.settled());
    EXPECT_TRUE(f.sheet.createdBeforeSessionChanged());
    EXPECT_EQ(f.sheet.errorMessage(),
              "The task was created, but your session changed. Check the project before duplicating again.");
    EXPECT_FALSE(f.sheet.showsDuplicateButton());
    EXPECT_FALSE(f.sheet.canSubmit());
    EXPECT_EQ(f.sheet.cancelButtonTitle(), "Done");
    EXPECT_EQ(focusReleases, 1);
    f.sheet.cancel();
    EXPECT_FALSE(f.coordinator.isPresented());
}

TEST(MacTaskDuplicateSheet, ANewTaskStartsAfreshAndIgnoresTheEarlierRequest)
{
    SheetFixture f;
    f.sheet.submit();
    // Retargeting while a request is in flight resets the title and the submitting state at once.
    f.coordinator.setTarget(task(3, QStringLiteral("Plan launch")));
    EXPECT_EQ(f.sheet.title(), "Plan launch");
    EXPECT_FALSE(f.sheet.isSubmitting());
    f.duplicator.error = "late failure";
    f.duplicator.release();
    zelvor::testing::processEventsFor(50);
    // The late error is released after the target changed and must not reach the new sheet.
    EXPECT_TRUE(f.sheet.errorMessage().isEmpty()) << "the earlier request's end belongs to the earlier opening";
}

} // namespace

#include "MacTaskDuplicateSheetTest.moc"
