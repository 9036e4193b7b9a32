/*
 * Checks the notification service's static rules without a backend. They cover the user-facing
 * wording of each ping outcome, which users a notice goes to, the JSON body of a notice and which
 * server answers count as delivered. Each table row pairs an input with the exact expected result.
 */
#include "platform/foundation/UuidText.h"
#include "services/directory/NotificationAPIService.h"

#include <gtest/gtest.h>

namespace {

TEST(PingOutcomeMessage, WordsEachOutcome)
{
    // One recipient reads "person" and more read "people". A partial send adds the unreachable
    // count. accountChanged(0) reads as a stop, while a positive count reads as sent but not
    // logged.
    const struct {
        PingOutcome outcome;
        const char *text;
    } cases[] = {
        {PingOutcome::sent(1), "Pinged 1 person"},
        {PingOutcome::sent(3), "Pinged 3 people"},
        {PingOutcome::partiallySent(1, 2), "Pinged 1 person. 2 could not be reached"},
        {PingOutcome::partiallySent(2, 1), "Pinged 2 people. 1 could not be reached"},
        {PingOutcome::accountChanged(0), "Ping stopped because the signed in account changed"},
        {PingOutcome::accountChanged(1),
         "Pinged 1 person, but activity was not logged because the signed in account changed"},
        {PingOutcome::accountChanged(4),
         "Pinged 4 people, but activity was not logged because the signed in account changed"},
        {PingOutcome::failure(QStringLiteral("Ping failed. Try again.")), "Ping failed. Try again."},
        {PingOutcome::nobodyElseAssigned(), "Nobody else is assigned to this task"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NotificationAPIService::pingOutcomeMessage(c.outcome).toStdString(), c.text);
}

TEST(NotificationRecipients, LeaveOutTheActorThePreviousOnesAndRepeats)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    // From {b, a, b, c}, with c notified before and a as actor, only one b remains. The actor and
    // the previous recipients are removed, and a repeated id is kept once.
    EXPECT_EQ(NotificationAPIService::recipients({b, a, b, c}, {c}, a), (QList<QUuid>{b}));
    EXPECT_EQ(NotificationAPIService::recipients({a, b}, {}, std::nullopt), (QList<QUuid>{a, b}))
        << "without an actor nobody is left out for being one";
    // A previous recipient is left out even when there is no actor.
    EXPECT_TRUE(NotificationAPIService::recipients({a}, {a}, std::nullopt).isEmpty());
}

TEST(NotificationBody, HoldsTheTypeTheTargetAndUpperCaseIds)
{
    const QUuid target = QUuid::createUuid(), update = QUuid::createUuid();
    const Json body =
        NotificationAPIService::body(QStringLiteral("status_update"), target, {{"statusUpdateId", update}});
    // Exactly three keys: the type, the target and the extra id, with both ids written upper-case.
    EXPECT_EQ(body.size(), 3u);
    EXPECT_EQ(body["type"], "status_update");
    EXPECT_EQ(body["targetUserId"], UuidText::upperUtf8(target));
    EXPECT_EQ(body["statusUpdateId"], UuidText::upperUtf8(update));
}

TEST(NotificationAnswer, CountsOnlyWhenTheRecipientHasAnOutcome)
{
    // Only a JSON object whose "recipient" holds a non-empty "outcome" counts. Empty or malformed
    // bodies, a null recipient, an empty outcome and a recipient without one all count as
    // undelivered.
    const struct {
        const char *body;
        bool delivered;
    } cases[] = {
        {"", false},
        {"{}", false},
        {"not json", false},
        {R"({"recipient":null})", false},
        {R"({"recipient":{"outcome":""}})", false},
        {R"({"recipient":{"userId":"x"}})", false},
        {R"({"recipient":{"outcome":"notified"}})", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NotificationAPIService::isDeliveredAnswer(QByteArray(c.body)), c.delivered) << c.body;
}

} // namespace
