/*
 * Tests how the task pages build their flat list of rows. makeFilterProjectSections sorts project
 * groups into sections: personal, a local flat section, external organizations, or the sidebar's
 * own sections. MacTasksList::items walks sections, then project headings, then task rows, giving
 * each row an id scoped by its parents. For the This Week filter, thisWeekSections splits tasks
 * into due-date buckets and completion order, and items uses bucket scopes in place of sections.
 * ThisWeekTest pins time with a ManualClock, in UTC with a Monday week start.
 */
#include "ui/taskpages/MacTasksList.h"
#include "ui/taskpages/MacFilterProjectSection.h"

#include "TaskPagesFixtures.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

using namespace taskpages_fixtures;
using Kind = MacTasksListItem::Kind;
using ParentKind = MacProjectPathParent::Kind;

namespace {

// Upper-case id text, the form the list item ids contain.
QString text(int n)
{
    return UuidText::upper(id(n));
}

// Sidebar sections name their projects by lower-case id text.
SidebarSection sidebarSection(const QString &sectionId, const QString &label, QList<int> projects)
{
    SidebarSection section;
    section.id = sectionId;
    section.label = label;
    for (int n : projects)
        section.projectIds.append(UuidText::lower(id(n)));
    return section;
}

// Wraps makeFilterProjectSections with a default organization, reading each group's project and
// counting its tasks as the section's item count.
QList<MacFilterProjectSection<TasksProjectGroup>> sections(const QList<TasksProjectGroup> &groups,
                                                           std::optional<QList<SidebarSection>> sidebar = {},
                                                           std::optional<QString> organization = QStringLiteral("Acme"))
{
    return makeFilterProjectSections(
        groups, organization, sidebar, [](const TasksProjectGroup &g) -> const Project & { return g.project; },
        [](const TasksProjectGroup &g) { return static_cast<int>(g.tasks.size()); });
}

QStringList ids(const QList<MacTasksListItem> &items)
{
    QStringList out;
    for (const MacTasksListItem &item : items)
        out.append(item.id);
    return out;
}

} // namespace

TEST(MacFilterProjectSectionsTest, GroupsLikeThePickers)
{
    const Project web = project(10, "Web");
    const Project app = project(11, "App");
    const Project orbit = project(12, "Orbit site", QStringLiteral("Orbit"));
    Project mine = project(13, "__personal__x");
    mine.isPersonal = true;

    // No groups gives no sections.
    EXPECT_TRUE(sections({}).isEmpty());

    // The personal project gets its own section first. Web and App share local-flat, where App's
    // empty group still adds an entry and itemCount sums 2 + 0. Orbit's organization differs from
    // the given one, so it lands in an external section labelled by that organization.
    const auto flat = sections({group(web, {1, 2}), group(orbit, {3}), group(mine, {4}), group(app, {})});
    ASSERT_EQ(flat.size(), 3);
    EXPECT_EQ(flat[0].id, QStringLiteral("personal"));
    EXPECT_EQ(flat[1].id, QStringLiteral("local-flat"));
    EXPECT_EQ(flat[1].entries.size(), 2) << "a project without items still has its entry";
    EXPECT_EQ(flat[1].itemCount, 2);
    EXPECT_EQ(flat[2].label, QStringLiteral("Orbit"));
    EXPECT_TRUE(flat[2].isExternal);
    EXPECT_FALSE(flat[1].isExternal);

    // With sidebar sections, projects follow the sidebar's grouping and order, so App leads the
    // Design section though Web comes first in the groups.
    const auto split =
        sections({group(web, {1}), group(app, {2})},
                 QList<SidebarSection>{sidebarSection("s1", "Design", {11}), sidebarSection("s2", "Build", {10})});
    ASSERT_EQ(split.size(), 2);
    EXPECT_EQ(split[0].label, QStringLiteral("Design"));
    EXPECT_EQ(split[0].entries.first().project.id, app.id) << "the picker's order, not the page's";
}

TEST(MacFilterProjectSectionsTest, TheFirstGroupOfAProjectWins)
{
    const Project web = project(10, "Web");
    // The second group of the same project is dropped, so its two tasks are not counted.
    const auto result = sections({group(web, {1}), group(web, {2, 3})});
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].entries.size(), 1);
    EXPECT_EQ(result[0].itemCount, 1);
}

TEST(MacTasksListTest, SectionsThenProjectsThenTasksWithScopedIds)
{
    MacTasksList::Input input;
    input.groups = {group(project(10, "Web"), {1, 2}), group(project(12, "Orbit site", QStringLiteral("Orbit")), {3})};
    input.organizationName = QStringLiteral("Acme");
    const QList<MacTasksListItem> items = MacTasksList::items(input);

    const QString flat = QStringLiteral("s:local-flat");
    const QString orbit = QStringLiteral("s:external-orbit");
    // Ids nest as section, then /p: with the project's upper-case id, then /heading or /t: with
    // the task's id. The same project or task under two sections therefore gets different ids.
    EXPECT_EQ(ids(items),
              (QStringList{flat, flat + "/p:" + text(10) + "/heading", flat + "/p:" + text(10) + "/t:" + text(1),
                           flat + "/p:" + text(10) + "/t:" + text(2), orbit, orbit + "/p:" + text(12) + "/heading",
                           orbit + "/p:" + text(12) + "/t:" + text(3)}));
    // isFirst marks the first section and each section's first heading. A section row's count is
    // its items (two tasks here), and a heading's parent names what the path shows above the
    // project.
    EXPECT_TRUE(items[0].isFirst);
    EXPECT_FALSE(items[4].isFirst);
    EXPECT_TRUE(items[5].isFirst) << "first project of its section";
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].parent, (MacProjectPathParent{QStringLiteral("Projects"), ParentKind::projects}));
    EXPECT_EQ(items[5].parent, (MacProjectPathParent{QStringLiteral("Orbit"), ParentKind::externalOrganization}));
    EXPECT_EQ(items[2].kind, Kind::task);
}

TEST(MacTasksListTest, ASidebarSectionGivesItsProjectsTheSectionKind)
{
    MacTasksList::Input input;
    input.groups = {group(project(10, "Web"), {1})};
    input.sidebarSections = QList<SidebarSection>{sidebarSection("s1", "Design", {10})};
    const QList<MacTasksListItem> items = MacTasksList::items(input);
    ASSERT_EQ(items.size(), 3);
    // A sidebar section makes the heading's parent a section kind labelled with the section's
    // name.
    EXPECT_EQ(items[1].parent, (MacProjectPathParent{QStringLiteral("Design"), ParentKind::section}));
}

// Task rows name their task by id and keep no copy of it: the task is read from the model's rows,
// so an edit of a task alone leaves the list's items as they were.
TEST(MacTasksListTest, TaskRowsNameTheirTasksByIdOnly)
{
    MacTasksList::Input input;
    input.groups = {group(project(10, "Web"), {1, 2})};
    const QList<MacTasksListItem> items = MacTasksList::items(input);
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1].taskId.isNull()) << "a project heading has no task";
    EXPECT_EQ(items[2].taskId, id(1));
    EXPECT_EQ(items[3].taskId, id(2));

    MacTasksList::Input edited;
    edited.groups = {group(project(10, "Web"), {1, 2})};
    // Task 2 gets a new priority and title, yet the items compare equal because rows hold only the
    // task id.
    edited.groups[0].tasks[1] = edited.groups[0].tasks[1].withPriority(true);
    edited.groups[0].tasks[1].title = QStringLiteral("Renamed");
    EXPECT_EQ(MacTasksList::items(edited), items);
}

class ThisWeekTest : public ::testing::Test {
protected:
    // Wednesday 2026-03-11 10:00 UTC.
    const Timestamp now = Timestamp::fromSeconds(1773223200);
    // UTC, the C locale and a Monday week start fix where each bucket begins on any machine.
    const CalendarContext calendar{QTimeZone::utc(), QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(now)};
    const Project web = project(10, "Web");
    const Project app = project(11, "App");

    // Works in whole seconds: the micros are divided down before the days are added, so any
    // sub-second part is lost.
    static Timestamp daysAfter(Timestamp base, int days)
    {
        return Timestamp::fromSeconds(base.micros() / 1'000'000 + days * 86400);
    }

    TaskItem due(int n, const Project &p, int days) const
    {
        TaskItem t = task(n, 0).withProjectId(p.id);
        t.dueDate = daysAfter(now, days);
        return t;
    }
    // A completed task; without hoursAgo it has no completion time.
    TaskItem done(int n, const Project &p, std::optional<int> hoursAgo) const
    {
        TaskItem t = task(n, 0).withProjectId(p.id);
        t.isCompleted = true;
        if (hoursAgo)
            t.completedAt = Timestamp::fromSeconds(now.micros() / 1'000'000 - *hoursAgo * 3600);
        return t;
    }
};

TEST_F(ThisWeekTest, BucketsInOrderWithProjectsInOrderOfTheirFirstTask)
{
    // b1 is due today, a1 and a2 tomorrow, a3 in two days, so three buckets come out. Each bucket
    // regroups its tasks by project.
    const TaskItem a1 = due(1, web, 1), a2 = due(2, web, 1), b1 = due(3, app, 0), a3 = due(4, web, 2);
    // Equal due dates keep the model's order: a1 before a2.
    const QList<TasksProjectGroup> groups = {{web, {a3, a2, a1}}, {app, {b1}}};
    const QList<MacThisWeekSection> weeks = MacTasksList::thisWeekSections(groups, now, calendar);
    ASSERT_EQ(weeks.size(), 3);
    EXPECT_EQ(weeks[0].bucket, ThisWeekTaskBucket::today);
    EXPECT_EQ(weeks[0].groups, (QList<TasksProjectGroup>{{app, {b1}}}));
    EXPECT_EQ(weeks[1].bucket, ThisWeekTaskBucket::tomorrow);
    EXPECT_EQ(weeks[1].groups, (QList<TasksProjectGroup>{{web, {a2, a1}}}));
    EXPECT_EQ(weeks[2].bucket, ThisWeekTaskBucket::thisWeek);
}

TEST_F(ThisWeekTest, MixedProjectsSplitByProjectKeepingSortedOrder)
{
    // All three fall in one bucket. Tasks sort by due date as a1, b1, a2, and projects appear in
    // the order of their first task, giving web [a1, a2] then app [b1].
    const TaskItem a1 = due(1, web, 2), b1 = due(2, app, 3), a2 = due(3, web, 4);
    const QList<MacThisWeekSection> weeks =
        MacTasksList::thisWeekSections({{web, {a2, a1}}, {app, {b1}}}, now, calendar);
    ASSERT_EQ(weeks.size(), 1);
    EXPECT_EQ(weeks[0].groups, (QList<TasksProjectGroup>{{web, {a1, a2}}, {app, {b1}}}));
}

TEST_F(ThisWeekTest, CompletedNewestFirstThenIdsDescending)
{
    // Completed tasks go to completedThisWeek, newest first. tieHigh and tieLow finished at the
    // same time, so the higher id goes first.
    const TaskItem old = done(1, web, 30), fresh = done(2, web, 1), tieLow = done(3, web, 5), tieHigh = done(4, web, 5);
    const QList<MacThisWeekSection> weeks =
        MacTasksList::thisWeekSections({{web, {old, tieLow, fresh, tieHigh}}}, now, calendar);
    ASSERT_EQ(weeks.size(), 1);
    EXPECT_EQ(weeks[0].bucket, ThisWeekTaskBucket::completedThisWeek);
    EXPECT_EQ(weeks[0].groups.first().tasks, (QList<TaskItem>{fresh, tieHigh, tieLow, old}));
}

TEST_F(ThisWeekTest, EqualCompletionTimesFollowTheIdTextWhateverTheVariant)
{
    struct Case {
        const char *name;
        const char *lower;
        const char *higher;
    };
    const Case cases[] = {
        {"the variant disagrees with the text", "00000000-0000-0000-C000-000000000000",
         "FFFFFFFF-0000-0000-8000-000000000000"},
        {"only the last digit differs", "0F2A0000-1111-4222-8333-44445555666A", "0F2A0000-1111-4222-8333-44445555666B"},
        {"the third group decides", "0F2A0000-1111-4222-8333-444455556666", "0F2A0000-1111-A222-8333-444455556666"},
    };
    // Ties follow the upper-case id text whatever order the tasks arrive in, checked with both
    // input orders; the ASSERT confirms each pair really sorts lower before higher as text.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem lower = done(1, web, 5), higher = done(2, web, 5);
        lower.id = QUuid(QString::fromLatin1(c.lower));
        higher.id = QUuid(QString::fromLatin1(c.higher));
        ASSERT_LT(UuidText::upper(lower.id), UuidText::upper(higher.id));
        for (const QList<TaskItem> &given : {QList<TaskItem>{lower, higher}, QList<TaskItem>{higher, lower}}) {
            const QList<MacThisWeekSection> weeks = MacTasksList::thisWeekSections({{web, given}}, now, calendar);
            ASSERT_EQ(weeks.size(), 1);
            EXPECT_EQ(weeks[0].groups.first().tasks, (QList<TaskItem>{higher, lower}));
        }
    }
}

TEST_F(ThisWeekTest, TheListUsesBucketScopesAndTheFirstHeadingIsMarked)
{
    MacTasksList::Input input;
    input.filter = SmartFilter::thisWeek;
    input.now = now;
    input.calendar = calendar;
    // Task 1 is due tomorrow and task 2 in eight days, which is the next-week bucket. Bucket ids
    // begin with b: and take the place of the section scope.
    input.groups = {{web, {due(1, web, 1)}}, {app, {due(2, app, 8)}}};
    const QList<MacTasksListItem> items = MacTasksList::items(input);
    const QString tomorrow = QStringLiteral("b:tomorrow");
    const QString next = QStringLiteral("b:nextWeek");
    EXPECT_EQ(
        ids(items),
        (QStringList{tomorrow, tomorrow + "/p:" + text(10) + "/heading", tomorrow + "/p:" + text(10) + "/t:" + text(1),
                     next, next + "/p:" + text(11) + "/heading", next + "/p:" + text(11) + "/t:" + text(2)}));
    EXPECT_TRUE(items[0].isFirst);
    EXPECT_FALSE(items[3].isFirst);
    EXPECT_EQ(items[0].count, 1);
    EXPECT_EQ(items[1].parent, (MacProjectPathParent{QStringLiteral("Projects"), ParentKind::projects}));
    EXPECT_EQ(items[2].bucket, ThisWeekTaskBucket::tomorrow);
}

TEST_F(ThisWeekTest, TasksOfNoBucketOrWithoutTheirProjectAreLeftOut)
{
    // A task thirty days out and one with no due date fit no bucket, so no sections are made.
    TaskItem later = due(1, web, 30);
    TaskItem undated = task(2, 0).withProjectId(web.id);
    EXPECT_TRUE(MacTasksList::thisWeekSections({{web, {later, undated}}}, now, calendar).isEmpty());
}
