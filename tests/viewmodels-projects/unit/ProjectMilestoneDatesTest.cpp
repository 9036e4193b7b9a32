// A milestone's date line: what it says and offers for each state, the overdue rule by calendar
// day, and what a picked date writes.
#include "viewmodels/projects/ProjectMilestoneDates.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// Every timestamp and the calendar below use this one zone, so day boundaries are New York
// midnights.
const char *const milestoneZone = "America/New_York";

// milestoneAt builds a time in March 2026 in the New York zone. For example, milestoneAt(12, 0,
// 30) is 00:30 on Mar 12.
Timestamp milestoneAt(int day, int hour, int minute = 0)
{
    return *Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone(milestoneZone)));
}

// The calendar's clock is frozen at the given now.
CalendarContext milestoneCalendar(Timestamp now)
{
    return CalendarContext(QTimeZone(milestoneZone), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                           std::make_shared<ManualClock>(now));
}

TrackerStep milestone(bool done, std::optional<Timestamp> due, std::optional<Timestamp> completed)
{
    TrackerStep step;
    step.id = QUuid::createUuid();
    step.title = QStringLiteral("Launch");
    step.isCompleted = done;
    step.dueDate = due;
    step.completedAt = completed;
    return step;
}

} // namespace

TEST(ProjectMilestoneDatesTest, TheDateLineForEachState)
{
    using Tint = ProjectMilestoneDates::Tint;
    // now is 00:30 on Mar 12. 23:59 on Mar 11 is only 31 minutes earlier but falls on the day
    // before, so it counts as overdue. 23:59 on Mar 12 is later the same day and stays muted.
    const Timestamp now = milestoneAt(12, 0, 30);
    struct Case {
        const char *name;
        TrackerStep step;
        QString label;
        std::optional<Timestamp> date;
        bool allowsClearing;
        Tint tint;
    };
    // A completed milestone is labelled by completedAt, not its due date, and is tinted secondary
    // even when done late. Clearing is allowed only for an open milestone with a due date.
    const QList<Case> cases{
        {"open without a due date", milestone(false, {}, {}), "Add a due date", {}, false, Tint::muted},
        {"due later today", milestone(false, milestoneAt(12, 23, 59), {}), "Due Mar 12", milestoneAt(12, 23, 59), true,
         Tint::muted},
        {"due yesterday late", milestone(false, milestoneAt(11, 23, 59), {}), "Due Mar 11", milestoneAt(11, 23, 59),
         true, Tint::destructive},
        {"done without a completed date",
         milestone(true, milestoneAt(1, 9), {}),
         "Set completed date",
         {},
         false,
         Tint::secondary},
        {"done long after its due day", milestone(true, milestoneAt(1, 9), milestoneAt(9, 12)), "Completed Mar 9",
         milestoneAt(9, 12), false, Tint::secondary},
    };
    const CalendarContext calendar = milestoneCalendar(now);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectMilestoneDates::Face face = ProjectMilestoneDates::face(c.step, now, calendar);
        EXPECT_EQ(face.label, c.label);
        EXPECT_EQ(face.date, c.date);
        EXPECT_EQ(face.allowsClearing, c.allowsClearing);
        EXPECT_EQ(face.tint, c.tint);
    }
}

TEST(ProjectMilestoneDatesTest, APickWritesTheDueDateAsPickedOrTheCompletedDateAtNoon)
{
    using Kind = ProjectMilestoneDates::Write::Kind;
    const CalendarContext calendar = milestoneCalendar(milestoneAt(12, 9));
    // picked is 07:45 on Mar 20.
    const Timestamp picked = milestoneAt(20, 7, 45);
    struct Case {
        const char *name;
        TrackerStep step;
        std::optional<Timestamp> picked;
        ProjectMilestoneDates::Write write;
    };
    // A due date is written exactly as picked, 07:45 included. A completed date becomes 12:00 of
    // the picked day. Picking nothing for a due date writes nullopt. Picking nothing for a
    // completed milestone gives a Write equal to a default-constructed one.
    const QList<Case> cases{
        {"a due date keeps its time of day", milestone(false, {}, {}), picked, {Kind::dueDate, picked}},
        {"clearing a due date", milestone(false, milestoneAt(13, 9), {}), {}, {Kind::dueDate, std::nullopt}},
        {"a completed date at noon", milestone(true, {}, {}), picked, {Kind::completedDate, milestoneAt(20, 12)}},
        {"a completed date is never cleared", milestone(true, {}, milestoneAt(9, 12)), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectMilestoneDates::pick(c.step, c.picked, calendar), c.write);
    }
}
