// The project hub's milestone and comment lists change row by row by id: the transitions a page
// sees (a completion moving a row, a load replacing the list, a rename) keep every untouched row
// and never reset, checked by QAbstractItemModelTester.
#include "viewmodels/projects/ProjectCommentListModel.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDayClock.h"

#include <QtCore/QTimeZone>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// step makes a milestone whose id ends in the number, zero-padded to twelve digits, and whose
// position is that number. For example, step(3, "C") gets id 00000000-0000-4000-8000-000000000003
// and position 3. The same number therefore always gives the same id, which lets a later
// setMilestones call match the row by id instead of treating it as new.
TrackerStep step(int number, const QString &title, bool completed = false)
{
    TrackerStep made;
    made.id = QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
    made.title = title;
    made.isCompleted = completed;
    made.position = number;
    return made;
}

// titles reads titleRole for every row in order. Each check then compares the whole visible list,
// with the up-next part first and the completed part after it, e.g. {"A", "C", "B"} once B is
// done.
QStringList titles(const ProjectMilestoneListModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), ProjectMilestoneListModel::titleRole).toString());
    return shown;
}

// Transition is one setMilestones call: the open list, the completed list, the titles expected in
// row order, and the upNextCount expected afterwards.
struct Transition {
    const char *name;
    QList<TrackerStep> upNext;
    QList<TrackerStep> completed;
    QStringList shown;
    int upNextCount;
};

TEST(ProjectHubListModelTest, MilestoneTransitionsChangeRowsByIdWithoutAReset)
{
    ProjectMilestoneListModel model;
    // In Fatal mode the tester stops the test on any row signal that does not match the model's
    // state. So every insert, move and remove the transitions emit must be well formed, not just
    // the final list.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &ProjectMilestoneListModel::countChanged);

    // bDone and cRenamed are copies that keep their ids. The model sees the same rows changed, not
    // new rows added.
    const TrackerStep a = step(1, "A"), b = step(2, "B"), c = step(3, "C"), d = step(4, "D");
    TrackerStep bDone = b;
    bDone.isCompleted = true;
    TrackerStep cRenamed = c;
    cRenamed.title = QStringLiteral("C2");
    // The rows go through 3, 3, 3, 3, 1 and 0 rows, and upNextCount goes through 3, 2, 2, 2, 0 and
    // 0. A count moves on the first load, the completion, the deletion of the last open milestone
    // and the project's removal: four changes.
    const QList<Transition> transitions{
        {"first load", {a, b, c}, {}, {"A", "B", "C"}, 3},
        {"a completion moves its row to the completed part", {a, c}, {bDone}, {"A", "C", "B"}, 2},
        {"a rename changes one row in place", {a, cRenamed}, {bDone}, {"A", "C2", "B"}, 2},
        {"a load replaces rows: gone, new and reordered", {cRenamed, d}, {bDone}, {"C2", "D", "B"}, 2},
        {"the last open milestone is deleted", {}, {bDone}, {"B"}, 0},
        {"the project is gone", {}, {}, {}, 0},
    };
    for (const Transition &transition : transitions) {
        model.setMilestones(transition.upNext, transition.completed);
        EXPECT_EQ(titles(model), transition.shown) << transition.name;
        EXPECT_EQ(model.upNextCount(), transition.upNextCount) << transition.name;
    }
    // No transition may fall back on a reset, even when every row is replaced ("the project is
    // gone") or reordered.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(counts.size(), 4) << "the rename and the same-sized load changed no count";
}

// Completing a milestone moves it from the up-next part to the completed part. A persistent index
// must follow it there with its data intact.
TEST(ProjectHubListModelTest, TheMovedRowKeepsItsIdentityAndDueDay)
{
    ProjectMilestoneListModel model;
    TrackerStep dated = step(1, "Dated");
    dated.dueDate = TrackerStep::parseDueDay(QStringLiteral("2027-01-31"));
    model.setMilestones({dated, step(2, "Other")}, {});
    // A QPersistentModelIndex follows a row that moves but becomes invalid if the row is removed.
    // Its staying valid at row 1 is what proves a move.
    QPersistentModelIndex kept(model.index(0));
    TrackerStep done = dated;
    done.isCompleted = true;
    model.setMilestones({step(2, "Other")}, {done});
    ASSERT_TRUE(kept.isValid());
    EXPECT_EQ(kept.row(), 1) << "the row moved rather than being removed and inserted";
    // dueDayRole gives back the same day string that parseDueDay was given.
    EXPECT_EQ(kept.data(ProjectMilestoneListModel::dueDayRole), QStringLiteral("2027-01-31"));
    EXPECT_EQ(kept.data(ProjectMilestoneListModel::milestoneIdRole),
              QStringLiteral("00000000-0000-4000-8000-000000000001"));
}

// A row's menu: its first item flips with the milestone, and "Remove Due Date" is offered only
// where an open milestone has a due date to remove.
TEST(ProjectHubListModelTest, TheRowMenuFollowsTheMilestone)
{
    TrackerStep openDated = step(1, "Open dated");
    openDated.dueDate = TrackerStep::parseDueDay(QStringLiteral("2027-01-31"));
    // doneDated shares openDated's due date, so completion is the only difference. This shows
    // "Remove Due Date" is not offered for a completed milestone even when it has a date.
    TrackerStep doneDated = step(3, "Done dated", true);
    doneDated.dueDate = openDated.dueDate;
    const struct {
        TrackerStep milestone;
        const char *toggleTitle;
        bool offersRemovingDueDate;
    } cases[] = {
        {openDated, "Mark Complete", true},
        {step(2, "Open undated"), "Mark Complete", false},
        {doneDated, "Mark Incomplete", false},
    };
    // Each case gets a fresh model holding only its milestone. It is put in the completed list
    // when done and in the up-next list otherwise, so the case's row is always row 0.
    for (const auto &row : cases) {
        ProjectMilestoneListModel model;
        model.setMilestones(row.milestone.isCompleted ? QList<TrackerStep>{} : QList<TrackerStep>{row.milestone},
                            row.milestone.isCompleted ? QList<TrackerStep>{row.milestone} : QList<TrackerStep>{});
        const QModelIndex index = model.index(0);
        EXPECT_EQ(index.data(ProjectMilestoneListModel::toggleTitleRole).toString(), row.toggleTitle)
            << row.milestone.title.toStdString();
        EXPECT_EQ(index.data(ProjectMilestoneListModel::offersRemovingDueDateRole).toBool(), row.offersRemovingDueDate)
            << row.milestone.title.toStdString();
    }
}

// The model is given two lookups by user id: one for the display name and one for an optional
// profile. Both lambdas capture by reference, so changing name and profile below changes what the
// model reads on its next data call.
TEST(ProjectHubListModelTest, CommentAuthorsAreReadWhenShownAndRedrawnOnRequest)
{
    QString name = QStringLiteral("Member");
    std::optional<Profile> profile;
    ProjectCommentListModel model([&name](const QUuid &) { return name; },
                                  [&profile](const QUuid &) { return profile; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Comment answer;
    answer.id = QUuid::createUuid();
    answer.userId = QUuid::createUuid();
    answer.content = QStringLiteral("Agreed");
    answer.parentId = QUuid::createUuid();
    model.setComments({answer});
    EXPECT_EQ(model.data(model.index(0), ProjectCommentListModel::authorNameRole), QStringLiteral("Member"));
    // parentIdRole gives the parent id without braces and upper-cased.
    EXPECT_EQ(model.data(model.index(0), ProjectCommentListModel::parentIdRole),
              answer.parentId->toString(QUuid::WithoutBraces).toUpper());
    // profile is still empty here, so the lookup returns nothing.
    EXPECT_FALSE(model.data(model.index(0), ProjectCommentListModel::hasAuthorProfileRole).toBool())
        << "an author the directory does not know has no avatar";

    // The directory learns the author: the name and the avatar are redrawn together.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    name = QStringLiteral("Maya Lind");
    profile = Profile{};
    profile->id = answer.userId;
    profile->name = name;
    profile->email = QStringLiteral("maya@harborview.test");
    profile->avatar = QStringLiteral("https://example.test/maya.png");
    // authorNamesChanged must emit one dataChanged for the single row. Its roles list must include
    // name, first name, profile flag and avatar, so that the name and the avatar are redrawn
    // together.
    model.authorNamesChanged();
    ASSERT_EQ(changed.size(), 1);
    // The third argument of dataChanged is the list of changed roles.
    const QList<int> roles = changed.first().at(2).value<QList<int>>();
    for (const int role : {ProjectCommentListModel::authorNameRole, ProjectCommentListModel::authorFirstNameRole,
                           ProjectCommentListModel::hasAuthorProfileRole, ProjectCommentListModel::authorAvatarRole})
        EXPECT_TRUE(roles.contains(role)) << role;
    const QModelIndex row = model.index(0);
    // The first name comes from firstWord applied to the new name, so "Maya Lind" gives "Maya".
    EXPECT_EQ(row.data(ProjectCommentListModel::authorFirstNameRole), QStringLiteral("Maya"));
    EXPECT_TRUE(row.data(ProjectCommentListModel::hasAuthorProfileRole).toBool());
    EXPECT_EQ(row.data(ProjectCommentListModel::authorProfileNameRole), QStringLiteral("Maya Lind"));
    EXPECT_EQ(row.data(ProjectCommentListModel::authorEmailRole), QStringLiteral("maya@harborview.test"));
    EXPECT_EQ(row.data(ProjectCommentListModel::authorAvatarRole), QStringLiteral("https://example.test/maya.png"));
}

} // namespace

namespace {

// A comment's header line names its author by the first word of the name: only plain spaces
// split it, and a name without a piece stays as it is.
TEST(ProjectHubListModelTest, ACommentsAuthorIsNamedByTheFirstWordOfTheName)
{
    // firstWord splits only on plain spaces and skips leading ones, so "  Maya   Ortiz " gives
    // "Maya". A tab does not split. A name with no word in it, all spaces or null, is returned
    // unchanged.
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("Maya Ortiz"), QStringLiteral("Maya")},
        {QStringLiteral("  Maya   Ortiz "), QStringLiteral("Maya")},
        {QStringLiteral("Maya\tOrtiz"), QStringLiteral("Maya\tOrtiz")},
        {QStringLiteral("Member"), QStringLiteral("Member")},
        {QStringLiteral("   "), QStringLiteral("   ")},
        {QString(), QString()},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(ProjectCommentListModel::firstWord(name), shown) << name.toStdString();
}

} // namespace

// A milestone due today is not overdue; when the day clock rolls past midnight its date line
// turns red without any change to the milestone, and only the rows told against today redraw.
TEST(ProjectHubListModelTest, OverdueDatesTurnRedWhenTheDayTurns)
{
    const QTimeZone zone("Europe/Berlin");
    const auto at = [&zone](int day, int hour, int minute) {
        return *Timestamp::fromQDateTime(QDateTime(QDate(2026, 5, day), QTime(hour, minute), zone));
    };
    // The clock starts at 23:30 on May 11 in Berlin. The timer source is driven by this clock, so
    // the 31-minute advance below lands at 00:01 on May 12.
    auto clock = std::make_shared<ManualClock>(at(11, 23, 30));
    auto timers = std::make_shared<zelvor::async::ManualTimerSource>(clock.get());
    const CalendarContext calendar(zone, QLocale(QLocale::English), Qt::Monday, clock);
    // The day clock takes its zone from the lambda, which here is always Berlin.
    MacDayClock dayClock(calendar, timers, [zone] { return zone; });

    TrackerStep dueToday = step(1, QStringLiteral("Launch"));
    // Due at 18:00 on May 11: already past at 23:30, but on the same calendar day. The rule goes
    // by day, so the row starts out "muted", not overdue.
    dueToday.dueDate = at(11, 18, 0);
    TrackerStep dueLater = step(2, QStringLiteral("Review"));
    dueLater.dueDate = at(20, 9, 0);
    const TrackerStep undated = step(3, QStringLiteral("Retro"));
    TrackerStep done = step(4, QStringLiteral("Kickoff"), true);
    // done was due on May 1, long past, but it is completed. It is not judged against today and is
    // left out of the redraw.
    done.dueDate = at(1, 9, 0);
    done.completedAt = at(2, 12, 0);

    ProjectMilestoneListModel model;
    model.setCalendar(calendar);
    model.followDay(dayClock);
    // The model is given the calendar and the day clock before any milestones. Its rows are 0
    // Launch, 1 Review, 2 Retro (undated) and 3 Kickoff (completed).
    model.setMilestones({dueToday, dueLater, undated}, {done});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto tint = [&model](int row) {
        return model.data(model.index(row), ProjectMilestoneListModel::dateTintRole).toString();
    };
    ASSERT_EQ(tint(0), QStringLiteral("muted"));
    QSignalSpy redrawn(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy rolled(&dayClock, &MacDayClock::startOfTodayChanged);

    // Crossing midnight makes the day clock signal a new start of today once. The model redraws
    // its dated rows from that signal, with no change to any milestone.
    timers->advance(std::chrono::minutes(31));

    ASSERT_EQ(rolled.size(), 1);
    // Launch's day is now yesterday, so it turns "destructive". Review, due May 20, stays "muted",
    // yet it is still among the rows redrawn.
    EXPECT_EQ(tint(0), QStringLiteral("destructive"));
    EXPECT_EQ(tint(1), QStringLiteral("muted"));
    QList<int> rows;
    for (const QList<QVariant> &signal : redrawn) {
        rows.append(signal.at(0).toModelIndex().row());
        EXPECT_TRUE(signal.at(2).value<QList<int>>().contains(ProjectMilestoneListModel::dateTintRole));
    }
    // Rows 0 and 1 are the only open rows with a due date. The undated row 2 and the completed row
    // 3 must get no dataChanged.
    EXPECT_EQ(rows, (QList<int>{0, 1})) << "only open milestones with a due date are told against today";
}
