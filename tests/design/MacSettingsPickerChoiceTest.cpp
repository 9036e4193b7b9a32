/*
 * Checks MacSettingsPickerChoice::accepts: an index is accepted only when it lies from 0 to
 * optionCount - 1 and differs from currentIndex, where -1 means no option is shown; an empty list
 * accepts nothing.
 */
#include "design/MacSettingsPickerChoice.h"

#include <QtCore/QList>

#include <gtest/gtest.h>

namespace {

TEST(MacSettingsPickerChoiceTest, OnlyANewListedOptionReachesTheOwner)
{
    struct Case {
        const char *name;
        int index;
        int optionCount;
        int currentIndex;
        bool accepts;
    };
    const QList<Case> cases{
        {"another option", 2, 3, 0, true},
        {"the option already chosen", 1, 3, 1, false},
        {"Up on the first option", -1, 3, 0, false},
        {"Down on the last option", 3, 3, 2, false},
        {"a first choice while none is shown", 0, 3, -1, true},
        {"an empty list", 0, 0, -1, false},
    };
    const MacSettingsPickerChoice choice;
    for (const Case &c : cases)
        EXPECT_EQ(choice.accepts(c.index, c.optionCount, c.currentIndex), c.accepts) << c.name;
}

} // namespace
