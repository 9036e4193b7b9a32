/*
 * Checks when a task row presenter tells its bound views that its derived values changed, around
 * QML's classBegin and componentComplete hooks. Inputs set between the two hooks raise no notice
 * unless a derived value was read before creation finished; in that case one notice comes at
 * completion. After completion, and for a presenter never given classBegin, each input setter
 * raises presentationChanged. Notices counts those emissions, and giveInputs sets all four inputs
 * in a fixed order.
 */
#include "ui/taskrows/MacTaskRowPresenter.h"

#include "TaskRowsFixtures.h"

#include <gtest/gtest.h>

using namespace taskrows_fixtures;

namespace {

// Counts the presenter's notices to the views bound to it.
struct Notices {
    explicit Notices(MacTaskRowPresenter &presenter)
    {
        // The lambda captures this, so a Notices must not outlive the presenter it listens to, and
        // must not be copied.
        QObject::connect(&presenter, &MacTaskRowPresenter::presentationChanged, [this] { ++count; });
    }
    int count = 0;
};

// Sets four inputs, so a presenter that notifies per input raises exactly four notices here.
void giveInputs(MacTaskRowPresenter &presenter, const QString &title)
{
    presenter.setTask(QVariant::fromValue(task(1, title)));
    presenter.setShowsProject(true);
    presenter.setPicked(true);
    presenter.setExpanded(true);
}

} // namespace

TEST(MacTaskRowPresenterTest, InputsGivenWhileCreatedAreDerivedOnceAndTellNoView)
{
    MacTaskRowPresenter presenter;
    Notices notices(presenter);
    presenter.classBegin();
    // Title and hasTask are still read correctly below, so derivation happens at completion even
    // though no view hears of it.
    giveInputs(presenter, QStringLiteral("Write the brief"));
    presenter.componentComplete();

    EXPECT_EQ(notices.count, 0);
    EXPECT_TRUE(presenter.hasTask());
    EXPECT_EQ(presenter.title(), QStringLiteral("Write the brief"));
}

TEST(MacTaskRowPresenterTest, AViewThatReadBeforeTheLastInputIsToldOnceWhenCreated)
{
    MacTaskRowPresenter presenter;
    Notices notices(presenter);
    presenter.classBegin();
    // This read is what makes the presenter owe a notice at completion; without it the count would
    // stay at zero as in the previous case.
    EXPECT_FALSE(presenter.hasTask()); // a view bound before the inputs came
    giveInputs(presenter, QStringLiteral("Write the brief"));
    // Still zero: the notice is held until creation finishes, not sent per input.
    EXPECT_EQ(notices.count, 0);
    presenter.componentComplete();

    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(presenter.title(), QStringLiteral("Write the brief"));
}

TEST(MacTaskRowPresenterTest, OnceCreatedEveryInputTellsTheViewsAndIsReadCurrent)
{
    MacTaskRowPresenter presenter;
    presenter.classBegin();
    giveInputs(presenter, QStringLiteral("Write the brief"));
    presenter.componentComplete();
    // Attached only after completion, so the notices from creation are not counted and each later
    // setter shows up as exactly one.
    Notices notices(presenter);

    presenter.setTask(QVariant::fromValue(task(1, QStringLiteral("Send the brief"))));
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(presenter.title(), QStringLiteral("Send the brief"));
    // An empty QVariant clears the task, and the derived title falls back to an empty string.
    presenter.setTask(QVariant());
    EXPECT_EQ(notices.count, 2);
    EXPECT_FALSE(presenter.hasTask());
    EXPECT_TRUE(presenter.title().isEmpty());
}

TEST(MacTaskRowPresenterTest, APresenterMadeOutsideQmlNotifiesEachInput)
{
    MacTaskRowPresenter presenter;
    Notices notices(presenter);
    giveInputs(presenter, QStringLiteral("Write the brief"));

    // Without classBegin, each of giveInputs' four setters notifies on its own: 4.
    EXPECT_EQ(notices.count, 4);
    EXPECT_EQ(presenter.title(), QStringLiteral("Write the brief"));
}
