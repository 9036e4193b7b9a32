/*
 * Tests the pure title helpers used by task menus. They pick singular or counted wording from a
 * task count and a state flag, and label assignees with an organisation.
 */
#include "ui/taskrows/MacTaskMenuTitles.h"

#include "TaskRowsFixtures.h"

#include <gtest/gtest.h>

using namespace task_menu_titles;
using taskrows_fixtures::person;

namespace {

struct TitleCase {
    QString actual;
    QString expected;
};

TEST(MacTaskMenuTitles, SingularAndCountedForms)
{
    // Zero gets the singular form for expand and delete. Rename, select and complete treat zero as
    // counted, so rename reads "First of 0".
    const TitleCase cases[] = {
        {expandTitle(0, false), "Expand Task"},
        {expandTitle(1, true), "Collapse Task"},
        {expandTitle(2, false), "Expand First of 2"},
        {expandTitle(3, true), "Collapse First of 3"},
        {renameTitle(1), "Rename Task…"},
        {renameTitle(0), "Rename First of 0…"},
        {renameTitle(3), "Rename First of 3…"},
        {selectTitle(1), "Select 1 Task"},
        {selectTitle(0), "Select All 0 Tasks"},
        {selectTitle(12), "Select All 12 Tasks"},
        {completeTitle(1, true), "Mark as Incomplete"},
        {completeTitle(1, false), "Mark as Complete"},
        {completeTitle(3, true), "Complete 3 Tasks"},
        {completeTitle(0, false), "Complete 0 Tasks"},
        {priorityTitle(1, true), "Remove Priority"},
        {priorityTitle(1, false), "Mark as Priority"},
        {priorityTitle(3, true), "Mark 3 Tasks as Priority"},
        {deleteTitle(0), "Delete Task"},
        {deleteTitle(1), "Delete Task"},
        {deleteTitle(2), "Delete 2 Tasks"},
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(MacTaskMenuTitles, AssigneeLabelNamesTheOrganisationOfExternalPeople)
{
    // The organisation appears only when the external flag is true. It is trimmed, and falls back
    // to "External" when blank or absent. A blank name becomes "Unnamed".
    EXPECT_EQ(assigneeMenuLabel(person(1, "Ada", "Orbit"), false), "Ada");
    EXPECT_EQ(assigneeMenuLabel(person(1, "Ada", "  Orbit \n"), true), "Ada (Orbit)");
    EXPECT_EQ(assigneeMenuLabel(person(1, "Ada", " \n "), true), "Ada (External)");
    EXPECT_EQ(assigneeMenuLabel(person(1, "Ada"), true), "Ada (External)");
    EXPECT_EQ(assigneeMenuLabel(person(1, "  "), false), "Unnamed");
}

} // namespace
