/*
 * Tests the cycle tracker draft: the defaults it takes for a new or a stored tracker, the
 * configuration it writes for a repository save, and its name and target checks. Configuration
 * cases run against a fixed Wednesday, 19 March 2025, so a weekly period starts on Monday
 * 2025-03-17 and a monthly one on 2025-03-01. The draft is given the stored tracker, whether the
 * project is personal, the current time and a calendar, and the result is compared field by field
 * with a Configuration built by hand. A last test checks canManageCycleTrackers over archived,
 * personal and team projects and over the viewer's organisation name.
 */
#include "viewmodels/trackers/MacCycleTrackerDraft.h"
#include "TrackerTestRows.h"
#include "viewmodels/trackers/CanManageCycleTrackers.h"

#include <gtest/gtest.h>

using namespace TrackerTestRows;

namespace cycle_tracker_draft_test {

// Wednesday 19 March 2025.
const Timestamp wednesday = at(2025, 3, 19, 10);

TEST(MacCycleTrackerDraft, NewAndExistingDraftsStartFromTheirDefaults)
{
    const MacCycleTrackerDraft fresh = MacCycleTrackerDraft::fromTracker(std::nullopt);
    EXPECT_TRUE(fresh.name.isEmpty());
    EXPECT_TRUE(fresh.unitLabel.isEmpty());
    EXPECT_EQ(fresh.target, 10);
    EXPECT_EQ(fresh.cycle, CycleTracker::Cycle::monthly);
    EXPECT_FALSE(fresh.monthlyCheckpointWeekday);
    // Friday, counted from 1 = Sunday as every reader of the row counts.
    EXPECT_EQ(fresh.weeklyDueWeekday, 6);
    EXPECT_FALSE(fresh.paceEnabled);
    EXPECT_TRUE(fresh.assigneeIds.isEmpty());

    // The stored tracker's due weekday is cleared, and the draft still gets the default Friday
    // (6), while the target 4 and the assignee come from the stored row.
    CycleTracker stored = weekly(QStringLiteral("2025-03-17"), 4, 2);
    stored.weeklyDueWeekday.reset();
    stored.assigneeIds = {idFor(7)};
    const MacCycleTrackerDraft edited = MacCycleTrackerDraft::fromTracker(stored);
    EXPECT_EQ(edited.weeklyDueWeekday, 6);
    EXPECT_EQ(edited.target, 4);
    EXPECT_EQ(edited.assigneeIds, QList<QUuid>{idFor(7)});
}

TEST(MacCycleTrackerDraft, ConfigurationWritesOnlyWhatApplies)
{
    struct Case {
        const char *what;
        std::optional<CycleTracker> existing;
        MacCycleTrackerDraft draft;
        bool isPersonal;
        CycleTrackerRepository::Configuration expected;
    };
    const CycleTracker storedWeekly = weekly(QStringLiteral("2025-03-10"), 5, 3);
    MacCycleTrackerDraft weeklyDraft;
    // Leading spaces and the newline are trimmed to "Posts", and a unit of blanks only is written
    // as "units".
    weeklyDraft.name = QStringLiteral("  Posts\n");
    weeklyDraft.unitLabel = QStringLiteral("   ");
    weeklyDraft.target = 5;
    weeklyDraft.cycle = CycleTracker::Cycle::weekly;
    // The checkpoint is set on the weekly draft on purpose; the expected configurations show it
    // written only for a monthly cycle with pace alerts on.
    weeklyDraft.monthlyCheckpointWeekday = 3;
    weeklyDraft.weeklyDueWeekday = 2;
    weeklyDraft.paceEnabled = true;
    weeklyDraft.assigneeIds = {idFor(7), idFor(8)};

    // Drafts are copied and then changed one field at a time, so each case differs from the one
    // before in a single respect.
    MacCycleTrackerDraft monthlyPaced = weeklyDraft;
    monthlyPaced.cycle = CycleTracker::Cycle::monthly;
    MacCycleTrackerDraft monthlyQuiet = monthlyPaced;
    monthlyQuiet.paceEnabled = false;
    monthlyQuiet.target = 0;

    // The arguments follow the Configuration's field order: name, unit, target, cycle, checkpoint,
    // due weekday, period start, count, owners and pace.
    auto config = [](QString name, QString unit, qint64 target, CycleTracker::Cycle cycle,
                     std::optional<qint64> checkpoint, std::optional<qint64> due, std::optional<QString> period,
                     std::optional<qint64> count, QList<QUuid> owners, bool pace) {
        return CycleTrackerRepository::Configuration{
            std::move(name), std::move(unit),   target, cycle, checkpoint, due, std::move(period),
            count,           std::move(owners), pace};
    };
    using C = CycleTracker::Cycle;
    const QList<QUuid> owners{idFor(7), idFor(8)};
    // Period start and count are written only when the tracker is new or its cycle changes; an
    // edit that keeps the cycle leaves both out, so counts made elsewhere are not overwritten.
    const Case cases[] = {
        {"a new weekly tracker starts this week's Monday with nothing counted; no checkpoint, a blank unit reads "
         "units",
         std::nullopt, weeklyDraft, false,
         config("Posts", "units", 5, C::weekly, std::nullopt, 2, QStringLiteral("2025-03-17"), 0, owners, true)},
        {"an edit that keeps the cycle leaves both progress columns out", storedWeekly, weeklyDraft, false,
         config("Posts", "units", 5, C::weekly, std::nullopt, 2, std::nullopt, std::nullopt, owners, true)},
        {"a change of cycle starts the new period from nothing, without a finish weekday", storedWeekly, monthlyPaced,
         false,
         config("Posts", "units", 5, C::monthly, 3, std::nullopt, QStringLiteral("2025-03-01"), 0, owners, true)},
        {"pace alerts off drop the checkpoint; a target below 1 is written as 1", std::nullopt, monthlyQuiet, false,
         config("Posts", "units", 1, C::monthly, std::nullopt, std::nullopt, QStringLiteral("2025-03-01"), 0, owners,
                false)},
        {"a personal project's tracker has no owners", std::nullopt, weeklyDraft, true,
         config("Posts", "units", 5, C::weekly, std::nullopt, 2, QStringLiteral("2025-03-17"), 0, {}, true)},
    };
    // Each case gets the same now and a calendar for it, so only the existing tracker, the draft
    // and isPersonal vary.
    for (const Case &c : cases) {
        EXPECT_EQ(c.draft.configuration(c.existing, c.isPersonal, wednesday, calendar(wednesday)), c.expected)
            << c.what;
    }
}

TEST(MacCycleTrackerDraft, ValidationNeedsANameAndATargetOfAtLeastOne)
{
    MacCycleTrackerDraft draft;
    // A name made only of whitespace counts as empty.
    draft.name = QStringLiteral(" \n\t");
    EXPECT_FALSE(draft.nameIsValid());
    draft.name = QStringLiteral("x");
    EXPECT_TRUE(draft.nameIsValid());
    // Both zero and a negative target fail; 1 is the smallest target that passes.
    for (qint64 target : {0, -3}) {
        draft.target = target;
        EXPECT_FALSE(draft.targetIsValid()) << target;
    }
    draft.target = 1;
    EXPECT_TRUE(draft.targetIsValid());
}

TEST(CanManageCycleTrackers, MembersOwnersAndTheProjectsOrganisation)
{
    const QUuid me = idFor(1);
    const QUuid other = idFor(2);
    struct Case {
        const char *what;
        Project project;
        std::optional<QString> viewerOrg;
        bool expected;
    };
    // Each case starts from a team project in Harborview whose only member is the other user, then
    // changes just what the case names.
    auto make = [&](auto change) {
        Project p = project(10, QStringLiteral("Launch"));
        p.organizationName = QStringLiteral("Harborview");
        p.memberIds = QList<QUuid>{other};
        change(p);
        return p;
    };
    const Case cases[] = {
        {"archived, even for a member", make([&](Project &p) {
             // Archiving yields false even when the viewer is the only member.
             p.isArchived = true;
             p.memberIds = QList<QUuid>{me};
         }),
         QStringLiteral("Harborview"), false},
        {"personal project without members", make([&](Project &p) {
             p.isPersonal = true;
             p.memberIds = QList<QUuid>{};
         }),
         std::nullopt, false},
        {"personal project owned by the viewer", make([&](Project &p) {
             // isPersonal stays unset here; the viewer is listed first and the case expects true.
             p.name = QStringLiteral("__personal__Me");
             p.memberIds = QList<QUuid>{me, other};
         }),
         std::nullopt, true},
        {"personal project where the viewer is not the first member", make([&](Project &p) {
             // With isPersonal set and the viewer listed second, the result is false even though
             // the organisation matches.
             p.isPersonal = true;
             p.memberIds = QList<QUuid>{other, me};
         }),
         QStringLiteral("Harborview"), false},
        {"a team member from another organisation", make([&](Project &p) { p.memberIds = QList<QUuid>{me}; }),
         QStringLiteral("Elsewhere"), true},
        {"same organisation up to surrounding spaces", make([](Project &) {}), QStringLiteral(" Harborview \n"), true},
        {"organisation differing in case", make([](Project &) {}), QStringLiteral("harborview"), false},
        {"a non-member without an organisation", make([](Project &) {}), std::nullopt, false},
    };
    // Trimming applies to the viewer's organisation name, but case does not fold, so "harborview"
    // fails where " Harborview \n" passes.
    for (const Case &c : cases)
        EXPECT_EQ(canManageCycleTrackers(c.project, me, c.viewerOrg), c.expected) << c.what;
}

} // namespace cycle_tracker_draft_test
