/*
 * Checks the value semantics of small domain types. PersonalTabBadgeInputChange compares by case
 * and by its people. PersonalTabBadgeInputChannel emits changed only to receivers connected when
 * send is called. TaskRowMeta equality includes the project colour. TaskDuplicationError carries a
 * fixed user message and compares by kind.
 */
#include "services/domain/PersonalTabBadgeInputChannel.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/domain/TaskRowMeta.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonalTabBadgeInputChange, EqualOnlyForTheSameCaseAndPeople)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    EXPECT_EQ(PersonalTabBadgeInputChange::pipeline({a}), PersonalTabBadgeInputChange::pipeline({a}));
    EXPECT_NE(PersonalTabBadgeInputChange::pipeline({a}), PersonalTabBadgeInputChange::pipeline({b}));
    // An empty pipeline change still differs from the calendar case, so the case itself takes part
    // in the comparison, not only the people.
    EXPECT_NE(PersonalTabBadgeInputChange::pipeline({}), PersonalTabBadgeInputChange::calendar());
    EXPECT_EQ(PersonalTabBadgeInputChange::calendar(), PersonalTabBadgeInputChange::calendar());
}

TEST(PersonalTabBadgeInputChannel, ReceiversHearOnlyWhatIsSentAfterTheyConnect)
{
    PersonalTabBadgeInputChannel channel;
    // Sent before any receiver is connected, so it must not show up in received.
    channel.send(PersonalTabBadgeInputChange::calendar());

    QList<PersonalTabBadgeInputChange> received;
    const QMetaObject::Connection connection =
        QObject::connect(&channel, &PersonalTabBadgeInputChannel::changed,
                         [&received](const PersonalTabBadgeInputChange &change) { received.append(change); });
    const QUuid person = QUuid::createUuid();
    channel.send(PersonalTabBadgeInputChange::pipeline({person}));
    // Disconnecting before the check means no later signal can reach the lambda holding a
    // reference to received.
    QObject::disconnect(connection);

    EXPECT_EQ(received, QList<PersonalTabBadgeInputChange>{PersonalTabBadgeInputChange::pipeline({person})});
}

TEST(TaskRowMeta, DiffersWhenOnlyTheProjectColourDiffers)
{
    TaskRowMeta violet;
    violet.projectColor = QStringLiteral("bg-violet-500");
    // The copy starts equal, so the only difference after the next change is the colour.
    TaskRowMeta blue = violet;
    EXPECT_EQ(violet, blue);
    blue.projectColor = QStringLiteral("bg-blue-500");
    EXPECT_NE(violet, blue);
}

TEST(TaskDuplicationError, MessagesAreTheSheetsTexts)
{
    using Kind = TaskDuplicationError::Kind;
    // what() gives the UTF-8 text with a typographic apostrophe, compared byte for byte by
    // EXPECT_STREQ.
    EXPECT_STREQ(TaskDuplicationError(Kind::projectUnavailable).what(),
                 "This task\u2019s project is no longer available.");
    EXPECT_EQ(TaskDuplicationError(Kind::signedOut), TaskDuplicationError(Kind::signedOut));
    EXPECT_FALSE(TaskDuplicationError(Kind::signedOut) == TaskDuplicationError(Kind::emptyTitle));
}

} // namespace
