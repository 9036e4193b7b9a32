/*
 * Tests of how TrackersViewModel picks team trackers for a viewer and groups trackers by project
 * for the attention page. `trackerIn` places a tracker row from TrackerTestRows in a project under
 * its own id and name. The first test checks one tracker against project variants and viewer
 * organisations. The second builds a mixed list and checks both the group order and the order of
 * trackers within a group.
 */
#include "TrackerTestRows.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <gtest/gtest.h>

using namespace TrackerTestRows;

namespace {

// The viewer's id, used as the project member in the member case.
const QUuid viewer = idFor(900);

// Gives the row an id from `n`, so trackers made from the same template stay distinct.
CycleTracker trackerIn(const Project &project, int n, QString name, CycleTracker tracker)
{
    tracker.id = idFor(n);
    tracker.projectId = project.id;
    tracker.name = std::move(name);
    return tracker;
}

QStringList names(const QList<CycleTracker> &trackers)
{
    QStringList result;
    for (const CycleTracker &tracker : trackers)
        result.append(tracker.name);
    return result;
}

TEST(TrackerGrouping, TeamTrackersKeepOnlyTheViewersTeamProjects)
{
    struct Case {
        const char *what;
        Project project;
        std::optional<QString> viewerOrg;
        bool counted;
    };
    auto with = [](Project project, auto change) {
        change(project);
        return project;
    };
    const Project base = project(1, QStringLiteral("Launch"));
    // Archived projects, personal ones by flag or by the "__personal__" name prefix, and other
    // organisations are dropped; membership lets another organisation's project through. A project
    // with no organisation counts for a viewer in Acme, but not for a viewer without one.
    const Case cases[] = {
        {"no organisation", base, QStringLiteral("Acme"), true},
        {"archived", with(base, [](Project &p) { p.isArchived = true; }), QStringLiteral("Acme"), false},
        {"personal", with(base, [](Project &p) { p.isPersonal = true; }), QStringLiteral("Acme"), false},
        {"personal by name", with(base, [](Project &p) { p.name = QStringLiteral("__personal__me"); }), std::nullopt,
         false},
        {"same organisation", with(base, [](Project &p) { p.organizationName = QStringLiteral("Acme"); }),
         QStringLiteral("Acme"), true},
        {"other organisation", with(base, [](Project &p) { p.organizationName = QStringLiteral("Other"); }),
         QStringLiteral("Acme"), false},
        {"other organisation, member",
         with(base,
              [](Project &p) {
                  p.organizationName = QStringLiteral("Other");
                  p.memberIds = QList<QUuid>{viewer};
              }),
         QStringLiteral("Acme"), true},
        {"viewer without organisation", with(base, [](Project &p) { p.organizationName = QString(); }), QString(),
         false},
    };
    for (const Case &c : cases) {
        const CycleTracker tracker = trackerIn(c.project, 1, QStringLiteral("Posts"), weekly("2025-03-10", 5, 0));
        const QList<CycleTracker> team = TrackersViewModel::teamTrackers({tracker}, {c.project}, viewer, c.viewerOrg);
        EXPECT_EQ(team.size(), c.counted ? 1 : 0) << c.what;
    }
}

TEST(TrackerGrouping, GroupsFollowTheProjectListAndTrackersTheAttentionOrder)
{
    const Timestamp now = at(2025, 3, 12, 10);
    const Project first = project(1, QStringLiteral("First"));
    const Project second = project(2, QStringLiteral("Second"));
    const Project calm = project(3, QStringLiteral("Calm"));
    Project archived = project(4, QStringLiteral("Archived"));
    archived.isArchived = true;

    CycleTracker paced = weekly("2025-03-10", 70, 0);
    paced.paceEnabled = true;
    CycleTracker dueFriday = weekly("2025-03-10", 5, 0);
    // 6 is Friday in the stored numbering, which starts from Sunday as 1.
    dueFriday.weeklyDueWeekday = 6;
    CycleTracker dueThursday = dueFriday;
    // 5 is Thursday, one day earlier than the copy it was made from.
    dueThursday.weeklyDueWeekday = 5;
    CycleTracker resetSoonOne = monthly("2025-02-01", 5, 0); // ended below target: overdue
    CycleTracker samePlace = dueFriday;

    const QList<CycleTracker> trackers = {
        trackerIn(first, 1, QStringLiteral("Beta"), samePlace),
        trackerIn(first, 2, QStringLiteral("Due Friday"), dueFriday),
        trackerIn(first, 3, QStringLiteral("alpha"), samePlace),
        trackerIn(first, 4, QStringLiteral("Due Thursday"), dueThursday),
        trackerIn(first, 5, QStringLiteral("Behind"), paced),
        trackerIn(second, 6, QStringLiteral("Overdue"), resetSoonOne),
        trackerIn(calm, 7, QStringLiteral("Done"), weekly("2025-03-10", 5, 5)),
        trackerIn(archived, 8, QStringLiteral("Hidden"), resetSoonOne),
    };
    // Groups come out in the order of the project list passed in, so second precedes first. Calm
    // is left out because its only tracker has met its target, and the archived project is dropped
    // with its tracker.
    const QList<TrackerProjectGroup> groups =
        TrackersViewModel::attentionGroups(trackers, {second, calm, archived, first}, now, calendar(now));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].project.id, second.id);
    EXPECT_EQ(names(groups[0].trackers), QStringList{QStringLiteral("Overdue")});
    EXPECT_EQ(groups[1].project.id, first.id);
    // Behind before due soon; among due soon the earlier day, then position, then the name
    // without regard to case.
    EXPECT_EQ(names(groups[1].trackers),
              (QStringList{QStringLiteral("Behind"), QStringLiteral("Due Thursday"), QStringLiteral("alpha"),
                           QStringLiteral("Beta"), QStringLiteral("Due Friday")}));
}

} // namespace
