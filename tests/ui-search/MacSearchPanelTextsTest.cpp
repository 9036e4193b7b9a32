/*
 * Tests the panel's empty-list message and status line over hand-built states: a query, three
 * counts and three flags, each case reduced to its text or to none when no text is given.
 */
#include "viewmodels/search/MacSearchPanelTexts.h"

#include <gtest/gtest.h>

using MacSearchPanelTexts::State;

TEST(MacSearchPanelTextsTest, TheEmptyMessageSaysWhyNothingIsListed)
{
    struct Case {
        State state;
        const char *message;
    };
    // By these cases: the fifth field false gives the loading message, the sixth false gives the
    // searching message, and the seventh true gives the unreachable message.
    const Case cases[] = {
        {{QString(), 0, 0, 0, true, false, false}, "Type to search tasks across all projects"},
        {{QStringLiteral("x"), 0, 0, 0, false, false, false}, "Your workspace is still loading."},
        {{QStringLiteral("x"), 0, 0, 0, true, false, false}, "Searching\u2026"},
        {{QStringLiteral("x"), 0, 0, 0, true, true, false}, "No tasks found."},
        {{QStringLiteral("x"), 0, 0, 0, true, true, true},
         "Nothing loaded matches, and Zelvor could not be reached to check the rest."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacSearchPanelTexts::emptyMessage(c.state).value_or(QStringLiteral("none")),
                  QString::fromUtf8(c.message));
    // Any listed hit means no empty message at all.
    EXPECT_FALSE(MacSearchPanelTexts::emptyMessage({QStringLiteral("x"), 1, 1, 1, true, false, false}));
}

TEST(MacSearchPanelTextsTest, TheStatusLineTellsWhatTheListLeavesOut)
{
    struct Case {
        State state;
        const char *line;
    };
    // With counts given, the status line is left out when nothing is listed, when every match is
    // shown after an answer, and when the first count is 2 and the others 0.
    const Case cases[] = {
        {{QStringLiteral("x"), 0, 0, 0, true, true, true}, "none"},
        // A failure wins over the count.
        {{QStringLiteral("x"), 12, 10, 23, true, true, true},
         "Showing tasks already loaded. Zelvor could not be reached to search the rest."},
        {{QStringLiteral("x"), 10, 10, 23, true, true, false},
         "Showing 10 of 23 matching tasks. Keep typing to narrow."},
        {{QStringLiteral("x"), 3, 3, 3, true, false, false}, "Searching Zelvor for anything not already loaded\u2026"},
        {{QStringLiteral("x"), 3, 3, 3, true, true, false}, "none"},
        {{QStringLiteral("x"), 2, 0, 0, true, true, false}, "none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacSearchPanelTexts::statusLine(c.state).value_or(QStringLiteral("none")), QString::fromUtf8(c.line));
}
