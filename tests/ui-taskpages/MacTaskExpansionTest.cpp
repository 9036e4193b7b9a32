/*
 * Tests MacTaskExpansion, which keeps one expanded task per project in MacTaskExpansionGroup
 * children. It also keeps a recency list of (project id, task id) rows with the latest expansion
 * last. toggle, expand, retain and collapseAll change that state. The signal spies check that
 * calls which change nothing emit no expansionChanged.
 */
#include "ui/taskpages/MacTaskExpansion.h"

#include "TaskPagesFixtures.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace taskpages_fixtures;
using Row = MacTaskExpansion::Row;

namespace {
// a and b share project 10 and c is in project 20, so expanding b has to collapse a.
const TaskItem a = task(1, 10);
const TaskItem b = task(2, 10);
const TaskItem c = task(3, 20);
} // namespace

TEST(MacTaskExpansionTest, OneTaskPerProjectAndTheLatestLast)
{
    MacTaskExpansion expansion;
    expansion.toggle(a);
    expansion.toggle(c);
    expansion.toggle(b);
    EXPECT_FALSE(expansion.isExpanded(a));
    EXPECT_TRUE(expansion.isExpanded(b));
    EXPECT_TRUE(expansion.isExpanded(c));
    // a is gone because b replaced it in project 10, and b comes after c because it was expanded
    // later.
    EXPECT_EQ(expansion.recency(), (QList<Row>{{id(20), c.id}, {id(10), b.id}}));

    // Toggling the expanded b collapses it and drops its row, leaving c alone in recency.
    expansion.toggle(b);
    EXPECT_FALSE(expansion.isExpanded(b));
    EXPECT_EQ(expansion.recency(), (QList<Row>{{id(20), c.id}})) << "the menu then acts on the earlier project's task";

    // Expanding b again appends it after c.
    expansion.toggle(b);
    EXPECT_EQ(expansion.recency().last(), (Row{id(10), b.id}));
}

TEST(MacTaskExpansionTest, ExpandMovesAnExpandedRowToTheEndOnly)
{
    MacTaskExpansion expansion;
    expansion.expand(a);
    expansion.expand(c);
    QSignalSpy changes(&expansion, &MacTaskExpansion::expansionChanged);
    // a is already project 10's expanded task, so expand only moves its row behind c and emits no
    // change.
    expansion.expand(a);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(expansion.recency(), (QList<Row>{{id(20), c.id}, {id(10), a.id}}));
}

TEST(MacTaskExpansionTest, GroupsAreMadeOnRequestOnly)
{
    MacTaskExpansion expansion;
    // Reading a project's expanded task creates no group; only group() does, as the child counts
    // before and after show.
    EXPECT_EQ(expansion.expandedTaskId(id(30)), std::nullopt);
    EXPECT_EQ(expansion.findChildren<MacTaskExpansionGroup *>().size(), 0);
    EXPECT_EQ(expansion.group(id(30)).taskId(), std::nullopt);
    EXPECT_EQ(expansion.findChildren<MacTaskExpansionGroup *>().size(), 1);
    expansion.collapseAll();
    EXPECT_TRUE(expansion.recency().isEmpty());
}

TEST(MacTaskExpansionTest, RetainCollapsesOnlyRowsNoLongerListed)
{
    MacTaskExpansion expansion;
    expansion.expand(a);
    expansion.expand(c);
    QSignalSpy changes(&expansion, &MacTaskExpansion::expansionChanged);
    // Every expanded row is still listed, and the extra row for b is ignored, so nothing collapses
    // and no signal fires.
    expansion.retain({{id(10), a.id}, {id(20), c.id}, {id(10), b.id}});
    EXPECT_EQ(changes.count(), 0);

    // `a` moved to project 20: its old row is gone.
    expansion.retain({{id(20), a.id}, {id(20), c.id}});
    // Rows match on project and task together, so a listed under project 20 loses its project-10
    // expansion; the one collapse emits exactly one signal.
    EXPECT_FALSE(expansion.isExpanded(a));
    EXPECT_TRUE(expansion.isExpanded(c));
    EXPECT_EQ(expansion.recency(), (QList<Row>{{id(20), c.id}}));
    EXPECT_EQ(changes.count(), 1);

    // An empty list collapses every row.
    expansion.retain({});
    EXPECT_FALSE(expansion.isExpanded(c));
    EXPECT_TRUE(expansion.recency().isEmpty());
}

TEST(MacTaskExpansionTest, CollapseAllKeepsGroupsAndEmptiesRecency)
{
    MacTaskExpansion expansion;
    expansion.expand(a);
    expansion.expand(c);
    MacTaskExpansionGroup &group = expansion.group(id(10));
    expansion.collapseAll();
    // collapseAll clears each group's task but keeps the same group object, as the address
    // comparison proves.
    EXPECT_EQ(&expansion.group(id(10)), &group);
    EXPECT_EQ(group.taskId(), std::nullopt);
    EXPECT_TRUE(expansion.recency().isEmpty());
}
