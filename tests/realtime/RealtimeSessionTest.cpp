/*
 * Drives RealtimeSession directly, with no network. Frames go in through handleText with the
 * current time, every outgoing frame is decoded into `sent`, and a close is recorded in
 * `closedWith`. FixedCatalog stands in for the database schema with three tables. Tokens are
 * signed with the fixture's Jwt, and the session's own caller comes from an anon token without a
 * subject. The tests cover join authorisation, replies, heartbeats, leaving, token renewal and
 * expiry, failed channels, change matching, and the shape of change payloads.
 */
#include "realtime/RealtimeSession.h"
#include "Jwt.h"
#include "realtime/TableCatalog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The topic uses Alice's id in upper case while her token's sub is lower case. The first test's
// successful join shows that topic ownership ignores letter case.
const QString alice = QStringLiteral("3f2b8c4e-1a2b-4c3d-8e9f-0a1b2c3d4e5f");
const QString bob = QStringLiteral("11111111-2222-4333-8444-555555555555");
const QString aliceTopic = QStringLiteral("realtime:rt-tasks:") + alice.toUpper();

// An in-memory catalog. Each TableInfo lists the schema, the name, column names with types, and
// the primary-key columns; the last field is left empty.
class FixedCatalog : public TableCatalog {
public:
    FixedCatalog()
    {
        add({"public", "tasks", {{"id", "uuid"}, {"title", "text"}, {"project_id", "uuid"}}, {"id"}, {}});
        add({"public", "notifications", {{"id", "uuid"}, {"user_id", "uuid"}, {"message", "text"}}, {"id"}, {}});
        // A two-column primary key, used to check that delete payloads keep exactly the key
        // columns.
        add({"public",
             "task_pipeline_working",
             {{"task_id", "uuid"}, {"user_id", "uuid"}, {"working_until", "timestamptz"}},
             {"task_id", "user_id"},
             {}});
    }
    // A linear search by schema and name. An unknown table gives nullopt, which makes a join
    // naming it fail.
    std::optional<TableInfo> table(const QString &schema, const QString &name) override
    {
        for (const auto &t : m_tables) {
            if (t.schema == schema && t.name == name)
                return t;
        }
        return std::nullopt;
    }

private:
    void add(TableInfo t) { m_tables.append(std::move(t)); }
    QList<TableInfo> m_tables;
};

class RealtimeSessionTest : public ::testing::Test {
protected:
    // Members are built in declaration order, and `session` is declared last. The jwt, catalog,
    // `sent` and `closedWith` it uses are therefore built before it.
    RealtimeSessionTest()
        : jwt(QByteArray(40, 'k')),
          session(
              PhoenixMessage::Format::V2Array, Caller::fromToken(token("", "anon"), jwt), jwt, catalog,
              [this](const QByteArray &frame) { sent.append(*PhoenixMessage::decode(frame)); },
              [this](int code, const QString &) { closedWith = code; })
    {
    }

    // Signs a token that expires `expiresIn` seconds from now; a negative value gives a token that
    // has already expired. `sub` is added only when non-empty.
    QByteArray token(const QString &sub, const QString &role = "authenticated", qint64 expiresIn = 3600) const
    {
        QJsonObject claims{{"role", role}, {"exp", now() + expiresIn}};
        if (!sub.isEmpty())
            claims.insert("sub", sub);
        return jwt.sign(claims);
    }
    static qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

    void send(const QJsonArray &frame) { session.handleText(QJsonDocument(frame).toJson(), now()); }

    // An undefined token leaves the access_token key out entirely, which is not the same as
    // sending null. Every join uses join_ref and ref "1".
    void join(const QString &topic, const QJsonValue &accessToken, const QJsonArray &changes)
    {
        QJsonObject payload{{"config", QJsonObject{{"postgres_changes", changes}}}};
        if (!accessToken.isUndefined())
            payload.insert("access_token", accessToken);
        send({"1", "1", topic, "phx_join", payload});
    }

    static QJsonArray tasksAndNotifications(const QString &userId)
    {
        return {QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "tasks"}},
                QJsonObject{{"event", "INSERT"},
                            {"schema", "public"},
                            {"table", "notifications"},
                            {"filter", "user_id=eq." + userId}}};
    }

    // Reads payload.status of the frame at `index`; index 0 is the reply while `sent` has been
    // cleared just before.
    QString replyStatus(int index) const { return sent.at(index).payload.value("status").toString(); }
    QString replyReason(int index) const
    {
        return sent.at(index).payload.value("response").toObject().value("reason").toString();
    }

    Jwt jwt;
    FixedCatalog catalog;
    QList<PhoenixMessage> sent;
    int closedWith = 0;
    RealtimeSession session;
};

} // namespace

TEST_F(RealtimeSessionTest, JoinRepliesWithSubscriptionIdsAndAnnouncesTheSubscription)
{
    join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));

    // A successful join sends exactly two frames: the phx_reply, then the system message
    // announcing the subscription.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].event, "phx_reply");
    EXPECT_EQ(sent[0].ref.toString(), "1");
    EXPECT_EQ(replyStatus(0), "ok");
    const QJsonArray bindings = sent[0].payload.value("response").toObject().value("postgres_changes").toArray();
    ASSERT_EQ(bindings.size(), 2);
    EXPECT_EQ(bindings[0].toObject().value("table").toString(), "tasks");
    EXPECT_GT(bindings[0].toObject().value("id").toInteger(), 0);
    EXPECT_EQ(bindings[1].toObject().value("filter").toString(), "user_id=eq." + alice);

    EXPECT_EQ(sent[1].event, "system");
    EXPECT_EQ(sent[1].payload.value("message").toString(), "Subscribed to PostgreSQL");
    EXPECT_EQ(sent[1].payload.value("extension").toString(), "postgres_changes");
    EXPECT_EQ(sent[1].payload.value("channel").toString(), "rt-tasks:" + alice.toUpper());
    EXPECT_TRUE(session.channel(aliceTopic));
}

TEST_F(RealtimeSessionTest, RefusesJoinsThatMayNotHappen)
{
    // Each case must produce exactly one error reply with a reason and leave no channel behind.
    struct Case {
        const char *why;
        QString topic;
        QJsonValue token;
        QJsonArray changes;
    };
    const QJsonArray none;
    const std::vector<Case> cases{
        {"another user's channel", aliceTopic, QString::fromUtf8(token(bob)), none},
        {"signed out, per-user channel", aliceTopic, QJsonValue::Undefined, none},
        {"expired token", aliceTopic, QString::fromUtf8(token(alice, "authenticated", -10)), none},
        {"forged token", aliceTopic,
         QString::fromUtf8(Jwt(QByteArray(40, 'x')).sign({{"sub", alice}, {"role", "authenticated"}})), none},
        {"token that is not text", aliceTopic, 42, none},
        {"unknown role", aliceTopic, QString::fromUtf8(token(alice, "postgres")), none},
        {"not a realtime topic", QStringLiteral("rooms:1"), QString::fromUtf8(token(alice)), none},
        {"unknown table", aliceTopic, QString::fromUtf8(token(alice)),
         QJsonArray{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "secrets"}}}},
        {"filter on a missing column", aliceTopic, QString::fromUtf8(token(alice)),
         QJsonArray{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "tasks"}, {"filter", "owner=eq.1"}}}},
        {"malformed entry", aliceTopic, QString::fromUtf8(token(alice)), QJsonArray{QJsonObject{{"event", "*"}}}},
        {"entry that is not an object", aliceTopic, QString::fromUtf8(token(alice)), QJsonArray{"tasks"}},
    };
    for (const auto &c : cases) {
        // `sent` is cleared for each case so index 0 holds that case's reply.
        sent.clear();
        join(c.topic, c.token, c.changes);
        ASSERT_EQ(sent.size(), 1) << c.why;
        EXPECT_EQ(replyStatus(0), "error") << c.why;
        EXPECT_FALSE(replyReason(0).isEmpty()) << c.why;
        EXPECT_FALSE(session.channel(c.topic)) << c.why;
    }
    // No refused join closes the socket.
    EXPECT_EQ(closedWith, 0);
}

TEST_F(RealtimeSessionTest, OpenChannelsAcceptTheApiKeyIdentity)
{
    // An open topic with no token joins as the anon caller. With no postgres_changes there is no
    // system frame.
    join("realtime:room-1", QJsonValue::Undefined, {});
    ASSERT_EQ(sent.size(), 1); // no subscription, no "Subscribed to PostgreSQL"
    EXPECT_EQ(replyStatus(0), "ok");
    EXPECT_EQ(session.channel("realtime:room-1")->caller.role, "anon");
}

TEST_F(RealtimeSessionTest, HeartbeatLeaveAndUnknownTopics)
{
    // A heartbeat on the "phoenix" topic gets an ok reply on that same topic.
    send({QJsonValue::Null, "5", "phoenix", "heartbeat", QJsonObject{}});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].topic, "phoenix");
    EXPECT_EQ(replyStatus(0), "ok");

    join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));
    sent.clear();
    // Leaving answers with an ok reply and then phx_close, carrying the join_ref from the original
    // join.
    send({"1", "6", aliceTopic, "phx_leave", QJsonObject{}});
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(replyStatus(0), "ok");
    EXPECT_EQ(sent[1].event, "phx_close");
    EXPECT_EQ(sent[1].joinRef.toString(), "1");
    EXPECT_FALSE(session.channel(aliceTopic));

    sent.clear();
    // The left topic, a topic never joined, and a join on the "phoenix" topic each get an
    // "unmatched topic" error instead of closing the socket.
    send({"1", "7", aliceTopic, "access_token", QJsonObject{{"access_token", QString::fromUtf8(token(alice))}}});
    send({"1", "8", "realtime:never-joined", "broadcast", QJsonObject{}});
    send({QJsonValue::Null, "9", "phoenix", "phx_join", QJsonObject{}});
    ASSERT_EQ(sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(replyStatus(i), "error");
        EXPECT_EQ(replyReason(i), "unmatched topic");
    }
    EXPECT_EQ(closedWith, 0);
}

TEST_F(RealtimeSessionTest, MalformedFrameClosesTheSocket)
{
    // A frame that does not decode closes the whole socket with 1007 and sends no reply.
    session.handleText("{not json", now());
    EXPECT_EQ(closedWith, 1007);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(RealtimeSessionTest, TokenUpdateKeepsTheOwnerAndShutsOutAnyoneElse)
{
    join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));
    // A later token for the same user replaces the channel's token and keeps the channel open.
    const QByteArray renewed = token(alice, "authenticated", 7200);
    send({"1", "2", aliceTopic, "access_token", QJsonObject{{"access_token", QString::fromUtf8(renewed)}}});
    ASSERT_TRUE(session.channel(aliceTopic));
    EXPECT_EQ(session.channel(aliceTopic)->caller.token, renewed);

    // Another user's token, an expired token, non-JWT text, and null each end the channel with a
    // system error and then phx_close. The loop joins again each time because the previous pass
    // closed the channel.
    for (const QJsonValue &bad :
         {QJsonValue(QString::fromUtf8(token(bob))), QJsonValue(QString::fromUtf8(token(alice, "authenticated", -1))),
          QJsonValue(QStringLiteral("garbage")), QJsonValue(QJsonValue::Null)}) {
        join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));
        sent.clear();
        send({"1", "3", aliceTopic, "access_token", QJsonObject{{"access_token", bad}}});
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[0].event, "system");
        EXPECT_EQ(sent[0].payload.value("status").toString(), "error");
        EXPECT_EQ(sent[1].event, "phx_close");
        EXPECT_FALSE(session.channel(aliceTopic));
    }
}

TEST_F(RealtimeSessionTest, ExpiredTokensCloseTheirChannels)
{
    // With a 30-second token, expiring at the current time does nothing; 31 seconds later it sends
    // two frames, the first being the "Token has expired" message, and the channel is gone.
    join(aliceTopic, QString::fromUtf8(token(alice, "authenticated", 30)), tasksAndNotifications(alice));
    sent.clear();
    session.expireTokens(now());
    EXPECT_TRUE(sent.isEmpty());
    session.expireTokens(now() + 31);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].payload.value("message").toString(), "Token has expired");
    EXPECT_FALSE(session.channel(aliceTopic));
}

TEST_F(RealtimeSessionTest, MatchesChangesByEventTableAndFilter)
{
    join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));
    const TableInfo notifications = *catalog.table("public", "notifications");

    // The change fields used here are the schema, table, eventType, record, then the old record
    // and the commit timestamp; the first field is a number.
    RealtimeChange mine{1, "public", "notifications", "INSERT", {{"id", "a"}, {"user_id", alice}}, {}, "t"};
    RealtimeChange theirs = mine;
    theirs.record.insert("user_id", bob);
    RealtimeChange update = mine;
    update.eventType = "UPDATE"; // the binding wants inserts only
    // `mine` passes the INSERT-only notifications binding filtered on Alice's id; `theirs` fails
    // the filter and `update` fails the event.
    EXPECT_EQ(session.match(mine, notifications).size(), 1);
    EXPECT_TRUE(session.match(theirs, notifications).isEmpty());
    EXPECT_TRUE(session.match(update, notifications).isEmpty());

    const TableInfo tasks = *catalog.table("public", "tasks");
    // A tasks delete with an empty record still matches, because the "*" tasks binding has no
    // filter to check.
    RealtimeChange removed{2, "public", "tasks", "DELETE", {}, {{"id", "t1"}, {"title", "x"}}, "t"};
    const auto matches = session.match(removed, tasks);
    ASSERT_EQ(matches.size(), 1);
    EXPECT_EQ(matches[0].topic, aliceTopic);
}

TEST_F(RealtimeSessionTest, DeleteEventsCarryThePrimaryKeyOnly)
{
    const TableInfo working = *catalog.table("public", "task_pipeline_working");
    const RealtimeChange removed{
        3,
        "public",
        "task_pipeline_working",
        "DELETE",
        {},
        {{"task_id", "t1"}, {"user_id", alice}, {"working_until", "2024-05-01T00:00:00+00:00"}},
        "2024-05-01T00:00:00.000Z"};
    // Binding ids are passed straight through into "ids".
    const QJsonObject payload = RealtimeSession::changePayload({42}, removed, working);
    EXPECT_EQ(payload.value("ids").toArray(), QJsonArray{42});
    const QJsonObject data = payload.value("data").toObject();
    EXPECT_EQ(data.value("type").toString(), "DELETE");
    EXPECT_EQ(data.value("eventType").toString(), "DELETE");
    EXPECT_EQ(data.value("commit_timestamp").toString(), "2024-05-01T00:00:00.000Z");
    // A delete has no "record", and the old row is cut down to the primary-key columns, so
    // working_until is dropped. "columns" still lists all three columns of the table.
    EXPECT_FALSE(data.contains("record"));
    const QJsonObject old{{"task_id", "t1"}, {"user_id", alice}};
    EXPECT_EQ(data.value("old_record").toObject(), old);
    EXPECT_EQ(data.value("old").toObject(), old);
    EXPECT_EQ(data.value("columns").toArray().size(), 3);
    EXPECT_TRUE(data.value("errors").isNull());
}

TEST_F(RealtimeSessionTest, FailedChannelsEndWithPhxErrorSoClientsJoinAgain)
{
    join(aliceTopic, QString::fromUtf8(token(alice)), tasksAndNotifications(alice));
    sent.clear();
    // A failed channel sends phx_error with the original join_ref and is removed; failing it again
    // sends nothing.
    session.failChannel(aliceTopic);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].event, "phx_error");
    EXPECT_EQ(sent[0].joinRef.toString(), "1");
    EXPECT_FALSE(session.channel(aliceTopic));
    session.failChannel(aliceTopic); // already gone: nothing more
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(RealtimeSessionTest, ClientsThatAskForPresenceGetAnEmptyState)
{
    // Asking for presence adds a presence_state frame with an empty payload after the ok reply.
    send({"1", "1", "realtime:room-2", "phx_join",
          QJsonObject{{"config", QJsonObject{{"presence", QJsonObject{{"enabled", true}}}}}}});
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(replyStatus(0), "ok");
    EXPECT_EQ(sent[1].event, "presence_state");
    EXPECT_TRUE(sent[1].payload.isEmpty());
}
