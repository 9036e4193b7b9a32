/*
 * Checks how RealtimeTopic::parse classifies channel topics and whom each parsed topic admits.
 * Names under the two per-user prefixes admit only the user id they carry, matched without regard
 * to case. Other realtime topics admit anyone, even no user. Names without the realtime: prefix,
 * or with nothing after it, yield no topic.
 */
#include "realtime/RealtimeTopic.h"

#include <gtest/gtest.h>

namespace {
const QString owner = QStringLiteral("3F2B8C4E-1A2B-4C3D-8E9F-0A1B2C3D4E5F");
// The owner id is written in upper case, so testing the lower-case copy against a topic built from
// the original shows the match ignores case.
const QString ownerLower = owner.toLower();
const QString other = QStringLiteral("11111111-2222-4333-8444-555555555555");
} // namespace

TEST(RealtimeTopic, PerUserChannelsAdmitTheirOwnerOnly)
{
    for (const QString &prefix : {QStringLiteral("realtime:rt-tasks:"), QStringLiteral("realtime:rt-activity:")}) {
        const auto topic = RealtimeTopic::parse(prefix + owner);
        ASSERT_TRUE(topic);
        EXPECT_TRUE(topic->isPerUser());
        EXPECT_TRUE(topic->admits(ownerLower)); // tokens carry the id in lower case
        EXPECT_FALSE(topic->admits(other));
        EXPECT_FALSE(topic->admits(QString())); // signed out
    }
}

TEST(RealtimeTopic, PerUserPrefixWithoutAUserIdAdmitsNobody)
{
    // Each name keeps a per-user prefix but has no bare id after it: nothing, a word, a braced id,
    // or an id followed by another segment. parse still returns a topic, yet it admits nobody, not
    // even the owner.
    for (const QString &name : {QStringLiteral("rt-tasks:"), QStringLiteral("rt-tasks:me"),
                                QStringLiteral("rt-tasks:{") + owner + QStringLiteral("}"),
                                QStringLiteral("rt-activity:") + owner + QStringLiteral(":x")}) {
        const auto topic = RealtimeTopic::parse(QStringLiteral("realtime:") + name);
        ASSERT_TRUE(topic) << name.toStdString();
        EXPECT_FALSE(topic->admits(ownerLower)) << name.toStdString();
    }
}

TEST(RealtimeTopic, OtherChannelsAreOpenAndNonRealtimeTopicsUnknown)
{
    const auto open = RealtimeTopic::parse("realtime:room-1");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isPerUser());
    EXPECT_TRUE(open->admits(QString()));
    // The per-user name without the realtime: prefix is not a realtime topic at all.
    EXPECT_FALSE(RealtimeTopic::parse("rt-tasks:" + owner));
    EXPECT_FALSE(RealtimeTopic::parse("realtime:"));
    EXPECT_FALSE(RealtimeTopic::parse("phoenix"));
}
