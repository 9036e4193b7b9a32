/*
 * Checks the pipeline page's pure text and counting helpers against tables of inputs and expected
 * strings. Rows come from the pipeline_page_rows builders, so ids are small numbers and a table
 * reads plainly. Table-driven tests stream a distinguishing input into any failure message. Beyond
 * the texts, the file pins how MacPipelineCounts::of separates ranked entries from
 * ranked-plus-pool totals, and how pipelinePlacements orders placed people before known unplaced
 * assignees.
 */
#include "ui/pipeline/MacPipelineTexts.h"
#include "design/SymbolTable.h"
#include "ui-pipeline/PipelinePageRows.h"
#include "ui/pipeline/MacPipelineCounts.h"
#include "ui/pipeline/MacPipelinePlacements.h"

#include <gtest/gtest.h>

using namespace pipeline_page_rows;
using namespace Qt::StringLiterals;

namespace {

// The table pins three choices. An empty string appears only in the row with no members: zero
// placements with three members still reads as a sentence. One member uses the singular "person".
// A trailing task count appears only when the distinct count differs from the placements, as with
// 12 placements of 10 tasks.
TEST(MacPipelineTextsTest, SummaryCountsPlacementsAndAddsDistinctTasksOnlyWhenTheyDiffer)
{
    // One row: the placement count, the distinct-task count, the member count and the expected
    // text.
    struct Case {
        int placements, distinct, members;
        QString expected;
    };
    const Case cases[] = {
        {0, 0, 0, u""_s},
        {1, 1, 1, u"1 in pipelines across 1 person"_s},
        {12, 12, 4, u"12 in pipelines across 4 people"_s},
        {12, 10, 4, u"12 in pipelines across 4 people, 10 tasks"_s},
        {0, 0, 3, u"0 in pipelines across 3 people"_s},
    };
    // The placement count goes into the failure message to help locate a failing row.
    for (const Case &c : cases)
        EXPECT_EQ(MacPipelineTexts::summary(c.placements, c.distinct, c.members), c.expected) << c.placements;
}

// With no distinct tasks the tooltip is the bare sentence. With any, it appends the count followed
// by "tasks", which stays plural even at 1.
TEST(MacPipelineTextsTest, CountTooltipNamesDistinctTasksWithoutSingular)
{
    EXPECT_EQ(MacPipelineTexts::countTooltip(0, 0), u"Every card across every pipeline."_s);
    // Two placements of one distinct task: only the distinct count, 1, appears in the text.
    EXPECT_EQ(MacPipelineTexts::countTooltip(2, 1),
              u"Every card across every pipeline. 1 tasks, counted again for each pipeline they sit in."_s);
}

// Recurrence is decided first. An active recurring task gets the recurring text whether it sits in
// 0 or 4 lanes, while a completed one falls back to the plain text. After that, only more than one
// lane (3 here) adds the leave-all sentence. A missing target stays plain even with 3 lanes.
TEST(MacPipelineTextsTest, DeleteConfirmationFollowsRecurrenceThenPlacements)
{
    TaskItem plain = task(1, "Ship it");
    // Each variant is a copy that differs in one field, so a row's outcome can be tied to that
    // field alone.
    TaskItem recurring = plain;
    recurring.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    TaskItem doneRecurring = recurring;
    doneRecurring.isCompleted = true;
    const QString once = u"This cannot be undone."_s;
    const QString recurringText = u"Deleting an active recurring task stops its future occurrences. Completed "
                                  u"occurrences stay in history. This cannot be undone."_s;
    struct Case {
        // Optional, so the row with no task at all is covered.
        std::optional<TaskItem> target;
        int lanes;
        QString expected;
    };
    const Case cases[] = {
        {std::nullopt, 3, once},
        {plain, 0, once},
        {plain, 1, once},
        {plain, 3, u"This task holds a place in 3 pipelines and will leave all of them. This cannot be undone."_s},
        {recurring, 0, recurringText},
        {recurring, 4, recurringText},
        {doneRecurring, 1, once},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacPipelineTexts::deleteAlertMessage(c.target, c.lanes), c.expected) << c.lanes;
    // With no task the title is generic; with one it quotes the title in curly quotation marks.
    EXPECT_EQ(MacPipelineTexts::deleteAlertTitle(std::nullopt), u"Delete task?"_s);
    EXPECT_EQ(MacPipelineTexts::deleteAlertTitle(plain), u"Delete \u201CShip it\u201D?"_s);
}

// A true flag means the viewer's own lane, which reads "My" and "you". Otherwise the label uses
// the name with its surrounding spaces trimmed, "Unnamed" when there is no name, and the role,
// falling back to "Member" when no role is set.
TEST(MacPipelineTextsTest, LaneLabelsSayWhoseLaneItIs)
{
    const Profile ana = person(1, "  Ana  ", Profile::Role::pm);
    Profile unnamed = person(2, "");
    // person() stores an empty string and the member role, so both are reset to absent to test a
    // missing value rather than an empty one.
    unnamed.name = std::nullopt;
    unnamed.role = std::nullopt;
    EXPECT_EQ(MacPipelineTexts::removalLabel(ana, true), u"Remove From My Pipeline"_s);
    EXPECT_EQ(MacPipelineTexts::removalLabel(ana, false), u"Remove From Ana's Pipeline"_s);
    EXPECT_EQ(MacPipelineTexts::addLabel(ana, true), u"Add To My Pipeline"_s);
    EXPECT_EQ(MacPipelineTexts::addLabel(unnamed, false), u"Add To Unnamed's Pipeline"_s);
    EXPECT_EQ(MacPipelineTexts::roleLabel(ana, true), u"you"_s);
    EXPECT_EQ(MacPipelineTexts::roleLabel(ana, false), u"PM"_s);
    EXPECT_EQ(MacPipelineTexts::roleLabel(unnamed, false), u"Member"_s);
    // The place number comes first and the person second.
    EXPECT_EQ(MacPipelineTexts::placeTooltip(2, ana), u"Place 2 in Ana's pipeline"_s);
}

// The title follows the pool alone: any open task gives "Nothing added yet", and zero gives
// "Nothing assigned". The subtitle also follows the flag: when set, it counts the pool, with a
// singular at 1. When clear, it invites revealing the pool, or reports the lane free when the pool
// is empty.
TEST(MacPipelineTextsTest, EmptyLaneTextsFollowAttentionAndPool)
{
    struct Case {
        bool attention;
        int pool;
        QString title, subtitle;
    };
    const Case cases[] = {
        {true, 1, u"Nothing added yet"_s, u"1 open task with no agreed next step."_s},
        {true, 1200, u"Nothing added yet"_s, u"1200 open tasks with no agreed next step."_s},
        {false, 3, u"Nothing added yet"_s, u"Reveal below and add what comes first."_s},
        {false, 0, u"Nothing assigned"_s, u"Genuinely free."_s},
    };
    for (const Case &c : cases) {
        // The title helper takes only the pool, so the flag cannot change it.
        EXPECT_EQ(MacPipelineTexts::emptyLaneTitle(c.pool), c.title);
        EXPECT_EQ(MacPipelineTexts::emptyLaneSubtitle(c.attention, c.pool), c.subtitle);
    }
}

// A status comes back only when the flag is false and the task was in more than one pipeline. A
// count of 1, or a true flag, yields nullopt.
TEST(MacPipelineTextsTest, CompletionStatusOnlyWhenATaskLeavesSeveralPipelines)
{
    EXPECT_EQ(MacPipelineTexts::completionStatus(u"Plan"_s, false, 3),
              u"Completed \u201CPlan\u201D, so it left all 3 pipelines it was in."_s);
    EXPECT_EQ(MacPipelineTexts::completionStatus(u"Plan"_s, false, 1), std::nullopt);
    EXPECT_EQ(MacPipelineTexts::completionStatus(u"Plan"_s, true, 3), std::nullopt);
}

// A symbol name without a glyph draws nothing.
TEST(MacPipelineTextsTest, EverySymbolThePageDrawsHasAGlyph)
{
    // The symbol is streamed into the failure so a missing glyph names itself.
    for (const QString &symbol : MacPipelineTexts::symbols())
        EXPECT_TRUE(symbol_table::glyph(symbol)) << symbol.toStdString();
}

// Task 10 sits in both rankings and counts once per entry, so the ranked total is 3. Adding the
// three pool tasks gives 6. An empty board gives all zeros.
TEST(MacPipelineCountsTest, RankedCountsApartFromRankedPlusPool)
{
    // Two ranked entries and one task after the two empty lists; the second person below has one
    // entry and two.
    PersonPipeline ana{person(1, "Ana"), {entry(10, id(1), 1), entry(11, id(1), 2)}, {}, {}, {task(12)}};
    PersonPipeline ben{person(2, "Ben"), {entry(10, id(2), 1)}, {}, {}, {task(13), task(14)}};
    EXPECT_EQ(MacPipelineCounts::of({}), (MacPipelineCounts{0, 0, 0}));
    EXPECT_EQ(MacPipelineCounts::of({ana, ben}), (MacPipelineCounts{3, 2, 6}));
}

// Placed people come first in the given order, then assignees found in the directory who hold no
// place. Unknown ids such as id(99) are dropped, and repeated ids give one row. A placed person
// who is also an assignee keeps the place instead of appearing again unplaced.
TEST(MacPipelinePlacementsTest, PlacedPeopleThenKnownUnplacedAssigneesEachOnce)
{
    const Profile ana = person(1, "Ana"), ben = person(2, "Ben"), cy = person(3, "Cy");
    // Keyed by id; id(99) is deliberately absent.
    const QHash<QUuid, Profile> directory{{ana.id, ana}, {ben.id, ben}, {cy.id, cy}};
    struct Case {
        const char *what;
        QList<QPair<Profile, int>> placed;
        QList<QUuid> assignees;
        QList<MacPipelinePlacement> expected;
    };
    const Case cases[] = {
        {"in no pipeline: the known assignees without places",
         {},
         {ana.id, id(99), ben.id},
         {{ana, std::nullopt}, {ben, std::nullopt}}},
        {"places in lane order, then the rest",
         {{cy, 3}, {ana, 1}},
         {ana.id, ben.id},
         {{cy, 3}, {ana, 1}, {ben, std::nullopt}}},
        {"an assignee stored twice gives one row",
         {},
         {ben.id, ben.id, ana.id, ben.id},
         {{ben, std::nullopt}, {ana, std::nullopt}}},
        {"a placed person stored twice among the assignees stays placed", {{ben, 2}}, {ben.id, ben.id}, {{ben, 2}}},
    };
    // Each row's assignees are put on one task, number 50, and the case text labels any failure.
    for (const Case &c : cases)
        EXPECT_EQ(pipelinePlacements(c.placed, task(50, "T", c.assignees), directory), c.expected) << c.what;
}

} // namespace
