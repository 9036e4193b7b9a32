/*
 * Tests PhoenixMessage, which reads and writes Phoenix channel frames in two forms. One is the
 * five-element array [join_ref, ref, topic, event, payload], and the other is the keyed JSON
 * object, which carries no join_ref. formatForVsn chooses the form from the client's vsn parameter
 * and refuses versions it does not know.
 */
#include "realtime/PhoenixMessage.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(PhoenixMessage, ReadsBothFrameForms)
{
    // The array order is join_ref, ref, topic, event, payload.
    const auto v2 = PhoenixMessage::decode(R"(["1","2","realtime:a","phx_join",{"x":1}])");
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->joinRef.toString(), "1");
    EXPECT_EQ(v2->ref.toString(), "2");
    EXPECT_EQ(v2->topic, "realtime:a");
    EXPECT_EQ(v2->event, "phx_join");
    EXPECT_EQ(v2->payload.value("x").toInt(), 1);

    // The object form here has no join_ref, so joinRef stays null instead of being taken from ref.
    const auto v1 = PhoenixMessage::decode(R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"7"})");
    ASSERT_TRUE(v1);
    EXPECT_TRUE(v1->joinRef.isNull());
    EXPECT_EQ(v1->ref.toString(), "7");
}

TEST(PhoenixMessage, RefusesMalformedFrames)
{
    // Refused: empty and non-JSON text, the wrong element count, a non-string topic or event, a
    // non-object payload, a non-string join_ref, an empty topic, and top-level scalars.
    for (const char *text : {"", "not json", "[]", R"(["1","2","t","e"])", R"([1,2,3,4,5,6])",
                             R"([null,null,5,"e",{}])", R"([null,null,"t",{},{}])", R"([null,null,"t","e",[1]])",
                             R"([{},null,"t","e",{}])", R"([null,null,"","e",{}])", R"("string")", "42"}) {
        EXPECT_FALSE(PhoenixMessage::decode(text)) << text;
    }
}

TEST(PhoenixMessage, WritesTheFormTheClientAskedFor)
{
    PhoenixMessage m;
    m.joinRef = QJsonValue(QStringLiteral("1"));
    m.topic = "realtime:a";
    m.event = "system";
    m.payload = QJsonObject{{"status", "ok"}};

    // `ref` was never set, so it is written as JSON null in slot 1 of the array and as a null
    // "ref" key in the object.
    const auto array = QJsonDocument::fromJson(m.encode(PhoenixMessage::Format::V2Array)).array();
    ASSERT_EQ(array.size(), 5);
    EXPECT_EQ(array[0].toString(), "1");
    EXPECT_TRUE(array[1].isNull());
    EXPECT_EQ(array[4].toObject().value("status").toString(), "ok");

    const auto object = QJsonDocument::fromJson(m.encode(PhoenixMessage::Format::V1Object)).object();
    EXPECT_EQ(object.value("topic").toString(), "realtime:a");
    EXPECT_TRUE(object.value("ref").isNull());

    // Version 2.0.0 chooses arrays and an empty vsn falls back to objects. An unknown major
    // version gives no format, so the socket can be refused.
    EXPECT_EQ(PhoenixMessage::formatForVsn("2.0.0"), PhoenixMessage::Format::V2Array);
    EXPECT_EQ(PhoenixMessage::formatForVsn(""), PhoenixMessage::Format::V1Object);
    EXPECT_FALSE(PhoenixMessage::formatForVsn("3.0.0"));
}
