/*
 * Tests MacTaskCommandItems, which reads the session's current task command target to build titles
 * and enabled flags for eight task menu items, and passes chosen commands on to that target. With
 * no page, the items read the single-task wording and are all disabled. Otherwise the wording
 * follows the selection count, the row count and the primary task's state. While search is shown,
 * every item is disabled and choices are dropped. When the page is destroyed, the items fall back
 * and emit changed.
 */
#include "FakeSessionPlatform.h"

#include "app/MacSession.h"
#include "app/MacTaskCommandItems.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Command = MacTaskCommandTarget::Command;

class MacTaskCommandItemsTest : public ::testing::Test {
protected:
    // Titles in a fixed order that matches enabled(), so each case can list both side by side.
    QStringList titles() const
    {
        return {items.expandTitle(),    items.renameTitle(),   items.duplicateTitle(), items.selectModeTitle(),
                items.selectAllTitle(), items.completeTitle(), items.priorityTitle(),  items.deleteTitle()};
    }
    QList<bool> enabled() const
    {
        return {items.expandEnabled(),    items.renameEnabled(),   items.duplicateEnabled(), items.selectModeEnabled(),
                items.selectAllEnabled(), items.completeEnabled(), items.priorityEnabled(),  items.deleteEnabled()};
    }

    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session{auth, activations};
    MacTaskCommandItems items{session};
    MacTaskCommandTarget page;
};

TEST_F(MacTaskCommandItemsTest, WithNoPageEveryItemIsDisabledAndReadsTheSingleTaskWording)
{
    EXPECT_EQ(titles(),
              (QStringList{"Expand Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select 1 Task",
                           "Mark as Complete", "Mark as Priority", "Delete Task"}));
    EXPECT_EQ(enabled(), QList<bool>(8, false));
    // Choosing with no page must leave the fallback target with nothing pending.
    items.choose(Command::toggleComplete);
    EXPECT_FALSE(MacTaskCommandTarget::fallback().pending());
}

TEST_F(MacTaskCommandItemsTest, TitlesAndEnabledStatesFollowThePage)
{
    struct PageState {
        int selected = 0;
        int rows = 0;
        bool completed = false;
        bool priority = false;
        bool expanded = false;
        bool selectMode = false;
        bool supportsSelectMode = true;
    };
    struct Case {
        const char *name;
        PageState page;
        QStringList titles;
        QList<bool> enabled;
    };
    // More than one selection gives "First of N" for expand and rename and disables duplicate, and
    // rows appear only in "Select All N Tasks". With zero rows only the select-mode item is
    // enabled, and a page without select mode disables both select items.
    const Case cases[] = {
        {"three selected in select mode",
         {.selected = 3, .rows = 10, .selectMode = true},
         {"Expand First of 3", "Rename First of 3…", "Duplicate Task…", "Stop Selecting", "Select All 10 Tasks",
          "Complete 3 Tasks", "Mark 3 Tasks as Priority", "Delete 3 Tasks"},
         {true, true, false, true, true, true, true, true}},
        {"one completed priority task, expanded",
         {.selected = 1, .rows = 4, .completed = true, .priority = true, .expanded = true},
         {"Collapse Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select All 4 Tasks",
          "Mark as Incomplete", "Remove Priority", "Delete Task"},
         {true, true, true, true, true, true, true, true}},
        {"no rows, select mode offered",
         {},
         {"Expand Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select 1 Task", "Mark as Complete",
          "Mark as Priority", "Delete Task"},
         {false, false, false, true, false, false, false, false}},
        {"a page without select mode",
         {.selected = 2, .rows = 5, .supportsSelectMode = false},
         {"Expand First of 2", "Rename First of 2…", "Duplicate Task…", "Select Tasks", "Select All 5 Tasks",
          "Complete 2 Tasks", "Mark 2 Tasks as Priority", "Delete 2 Tasks"},
         {true, true, false, false, false, true, true, true}},
    };
    session.setTaskCommands(&page);
    // Every setter runs for each case, so no state carries over from the case before.
    for (const Case &c : cases) {
        page.setSelectionCount(c.page.selected);
        page.setRowCount(c.page.rows);
        page.setPrimaryIsCompleted(c.page.completed);
        page.setPrimaryIsPriority(c.page.priority);
        page.setPrimaryIsExpanded(c.page.expanded);
        page.setIsSelectMode(c.page.selectMode);
        page.setSupportsSelectMode(c.page.supportsSelectMode);
        EXPECT_EQ(titles(), c.titles) << c.name;
        EXPECT_EQ(enabled(), c.enabled) << c.name;
    }
}

TEST_F(MacTaskCommandItemsTest, ChoosingHandsTheCommandToThePageUnlessSearchIsShown)
{
    page.setSelectionCount(1);
    page.setRowCount(1);
    session.setTaskCommands(&page);
    QSignalSpy changed(&items, &MacTaskCommandItems::changed);

    // A command chosen by its string name reaches the page; an unknown name is dropped.
    items.choose(QStringLiteral("toggleComplete"));
    EXPECT_EQ(page.pending(), Command::toggleComplete);
    page.setPending(std::nullopt);
    items.choose(QStringLiteral("no such command"));
    EXPECT_FALSE(page.pending());

    FakeMainWindow window;
    session.registerMainWindow(&window);
    // With search open, every item is disabled, a chosen command never reaches the page, and
    // changed has fired.
    session.toggleSearch();
    ASSERT_TRUE(session.isSearchPresented());
    EXPECT_EQ(enabled(), QList<bool>(8, false));
    items.choose(Command::requestDelete);
    EXPECT_FALSE(page.pending());
    EXPECT_GE(changed.count(), 1);
}

TEST_F(MacTaskCommandItemsTest, APageThatGoesLeavesTheFallbackInItsPlace)
{
    auto leaving = std::make_unique<MacTaskCommandTarget>();
    leaving->setSelectionCount(2);
    session.setTaskCommands(leaving.get());
    EXPECT_EQ(items.deleteTitle(), QStringLiteral("Delete 2 Tasks"));
    QSignalSpy changed(&items, &MacTaskCommandItems::changed);
    // Destroying the registered page makes the items fall back to the single-task wording,
    // disabled, and emit changed.
    leaving.reset();
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(items.deleteTitle(), QStringLiteral("Delete Task"));
    EXPECT_FALSE(items.deleteEnabled());
}

} // namespace
