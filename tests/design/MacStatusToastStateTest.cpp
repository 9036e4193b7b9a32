#include "design/MacStatusToastState.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// The page hides the toast by clearing its message: the capsule keeps the last one it showed.
TEST(MacStatusToastState, KeepsTheLastMessageWhileThePageClearsIt)
{
    struct Case {
        QStringList messages;
        const char *shown;
    };
    const Case cases[] = {
        {{}, ""},
        {{"Saved."}, "Saved."},
        {{"Saved.", ""}, "Saved."},
        {{"Saved.", "", "Could not save"}, "Could not save"},
        {{"", ""}, ""},
    };
    for (const Case &c : cases) {
        MacStatusToastState state;
        for (const QString &message : c.messages)
            state.setMessage(message);
        EXPECT_EQ(state.shownMessage().toStdString(), c.shown) << c.messages.join(u'|').toStdString();
        EXPECT_EQ(state.message(), c.messages.isEmpty() ? QString() : c.messages.last());
    }
}

} // namespace
