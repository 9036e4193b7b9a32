/*
 * Runs the realtime gateway end to end. RawRealtimeSocket opens real WebSockets against a
 * LocalBackend, and the tests write rows through PostgreSQL. The suite creates one backend,
 * organisation, two users and Alice's personal project once, and every test shares them, so rows
 * pile up across tests. The tests cover refused sockets (1008 for a bad key or version, 1007 for
 * malformed frames, 1003 for binary), protocol errors sent as replies, object frames and oversized
 * rows, a change committed after a later one, and per-subscriber filtering of one mixed commit.
 */
#include "../webapi/LocalBackend.h"
#include "GatewaySettings.h"
#include "RawRealtimeSocket.h"
#include "realtime/PhoenixMessage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using RawSocket = RawRealtimeSocket;

// Builds a join payload carrying the user's token and the postgres_changes entries.
QJsonObject join(const QString &token, const QJsonArray &changes)
{
    return {{"access_token", token}, {"config", QJsonObject{{"postgres_changes", changes}}}};
}

class RealtimeSocketTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test shares these users and projects.
    static void SetUpTestSuite()
    {
        backend = std::make_unique<LocalBackend>();
        organization = backend->createOrganization();
        alice = backend->createUser("Alice Socket", organization);
        bob = backend->createUser("Bob Socket", organization);
        aliceProject = backend->createProject(organization, alice.id, true);
    }
    static void TearDownTestSuite() { backend.reset(); }

    // The anon key is used as the API key; the default vsn chooses the array frame form.
    static QString query(const QString &vsn = QStringLiteral("2.0.0"))
    {
        return "apikey=" + backend->anonKey + "&vsn=" + vsn;
    }
    // The user id in upper case, as the gateway's owner check ignores case.
    static QString tasksTopic(const LocalBackend::User &u) { return "realtime:rt-tasks:" + u.id.toUpper(); }
    // Uses its own ref "hb" so the reply is not confused with others; a reply shows the socket is
    // still open and served.
    static bool heartbeatAnswered(RawSocket &socket)
    {
        socket.send(QJsonArray{QJsonValue::Null, "hb", "phoenix", "heartbeat", QJsonObject{}});
        const auto reply = socket.next("phx_reply", "hb");
        return reply && reply->payload.value("status").toString() == "ok";
    }

    static inline std::unique_ptr<LocalBackend> backend;
    static inline QString organization;
    static inline LocalBackend::User alice;
    static inline LocalBackend::User bob;
    static inline QString aliceProject; // personal: one per owner
};

} // namespace

TEST_F(RealtimeSocketTest, RefusesSocketsWithoutAValidApiKeyOrVersion)
{
    // With no key, a user's access token used as the key, or an unknown vsn, the socket is closed
    // with 1008. A key in the apikey header is accepted in place of the query parameter.
    RawSocket noKey(*backend, "vsn=2.0.0");
    EXPECT_EQ(noKey.closeCode(), 1008);
    RawSocket forged(*backend, "apikey=" + alice.accessToken + "&vsn=2.0.0"); // a session is not an API key
    EXPECT_EQ(forged.closeCode(), 1008);
    RawSocket badVersion(*backend, "apikey=" + backend->anonKey + "&vsn=9.9.9");
    EXPECT_EQ(badVersion.closeCode(), 1008);

    RawSocket keyInHeader(*backend, "vsn=2.0.0", backend->anonKey.toUtf8());
    EXPECT_TRUE(heartbeatAnswered(keyInHeader));
}

TEST_F(RealtimeSocketTest, MalformedFramesCloseOnlyTheirSocket)
{
    // Opened first and checked last, to show that other sockets closing leaves it untouched.
    RawSocket bystander(*backend, query());
    // Unterminated JSON, a short array, a bare string, and a string payload each close their own
    // socket with 1007.
    for (const QByteArray &garbage : {QByteArray("{"), QByteArray("[1,2]"), QByteArray("\"text\""),
                                      QByteArray(R"([null,"1","realtime:x","phx_join","payload"])")}) {
        RawSocket offender(*backend, query());
        offender.send(garbage);
        EXPECT_EQ(offender.closeCode(), 1007) << garbage.constData();
    }
    RawSocket binary(*backend, query());
    // A binary frame closes with 1003.
    binary.sendBinary("\x01\x02");
    EXPECT_EQ(binary.closeCode(), 1003);
    EXPECT_TRUE(heartbeatAnswered(bystander));
}

TEST_F(RealtimeSocketTest, ProtocolErrorsAreRepliesAndKeepTheSocket)
{
    RawSocket socket(*backend, query());
    const QJsonArray tasks{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "tasks"}}};
    // Each case gets an error reply but must not close the socket: a non-realtime topic, another
    // user's topic, a forged token, an unknown table, postgres_changes that is not an array, and
    // token or leave frames on a topic never joined. The ref doubles as join_ref so each reply is
    // found by its own ref.
    const struct {
        const char *ref;
        QString topic;
        QString event;
        QJsonObject payload;
    } cases[] = {
        {"1", "not-a-realtime-topic", "phx_join", join(alice.accessToken, tasks)},
        {"2", tasksTopic(bob), "phx_join", join(alice.accessToken, tasks)},
        {"3", tasksTopic(alice), "phx_join", join("forged.token.here", tasks)},
        {"4", tasksTopic(alice), "phx_join",
         join(alice.accessToken, {QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "no_such_table"}}})},
        {"5", tasksTopic(alice), "phx_join",
         QJsonObject{{"access_token", alice.accessToken}, {"config", QJsonObject{{"postgres_changes", "all"}}}}},
        {"6", "realtime:never-joined", "access_token", QJsonObject{{"access_token", alice.accessToken}}},
        {"7", "realtime:never-joined", "phx_leave", QJsonObject{}},
    };
    for (const auto &c : cases) {
        socket.send(QJsonArray{c.ref, c.ref, c.topic, c.event, c.payload});
        const auto reply = socket.next("phx_reply", c.ref);
        ASSERT_TRUE(reply) << c.ref;
        EXPECT_EQ(reply->payload.value("status").toString(), "error") << c.ref;
        EXPECT_FALSE(reply->payload.value("response").toObject().value("reason").toString().isEmpty()) << c.ref;
    }
    EXPECT_TRUE(socket.isOpen());
    EXPECT_TRUE(heartbeatAnswered(socket));
}

TEST_F(RealtimeSocketTest, ObjectFramesAndRowsLargerThanANotification)
{
    // vsn 1.0.0 makes both sides use object frames.
    RawSocket socket(*backend, query("1.0.0"));
    const QJsonObject frame{
        {"join_ref", "1"},
        {"ref", "1"},
        {"topic", tasksTopic(alice)},
        {"event", "phx_join"},
        {"payload",
         join(alice.accessToken, {QJsonObject{{"event", "INSERT"}, {"schema", "public"}, {"table", "tasks"}}})}};
    socket.send(QJsonDocument(frame).toJson());
    const auto reply = socket.next("phx_reply", "1");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->payload.value("status").toString(), "ok");
    // The reply echoes each binding with its id; the change must later carry this id in "ids".
    const qint64 bindingId = reply->payload.value("response")
                                 .toObject()
                                 .value("postgres_changes")
                                 .toArray()[0]
                                 .toObject()
                                 .value("id")
                                 .toInteger();
    // Waiting for the system frame ensures the subscription is live before the writes.
    ASSERT_TRUE(socket.next("system"));

    // PostgreSQL's notifications stop at 8000 bytes; the change itself goes by id.
    const QString &project = aliceProject;
    // 20000 characters exceed the notification limit, so the row must be read back by id.
    const QString description(20000, QLatin1Char('x'));
    const QString taskId = backend->createTask(project, "big");
    // The binding takes inserts only, so this update is not delivered. The "big" insert from
    // createTask may arrive first, which is why the loop below reads up to two changes.
    backend->sql(QStringLiteral("update public.tasks set description = '%1' where id = '%2'").arg(description, taskId));
    backend->sql(QStringLiteral("insert into public.tasks (title, project_id, description) values ('big2', '%1', '%2')")
                     .arg(project, description));

    std::optional<PhoenixMessage> change;
    for (int i = 0; i < 2; ++i) {
        change = socket.next("postgres_changes");
        ASSERT_TRUE(change);
        if (change->payload.value("data").toObject().value("record").toObject().value("title").toString() == "big2")
            break;
    }
    const QJsonObject data = change->payload.value("data").toObject();
    // The full 20000-character description reached the client.
    EXPECT_EQ(data.value("record").toObject().value("description").toString().size(), description.size());
    EXPECT_EQ(change->payload.value("ids").toArray(), QJsonArray{bindingId});
    EXPECT_EQ(change->topic, tasksTopic(alice));
}

namespace {

// A connection of the test's own, as the cluster owner, for transactions the test holds open.
QSqlDatabase ownConnection(const QString &name, const GatewaySettings &settings)
{
    // A host name that is a directory makes libpq connect through that Unix-socket directory.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(settings.pgSocketDir);
    db.setPort(settings.pgPort);
    db.setDatabaseName(settings.pgDatabase);
    db.setUserName(settings.pgAdminUser);
    // EXPECT rather than ASSERT, since this helper returns a value; a failed open is reported and
    // later queries fail.
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

} // namespace

TEST_F(RealtimeSocketTest, AChangeCommittedAfterALaterOneStillArrives)
{
    RawSocket socket(*backend, query());
    socket.send(QJsonArray{
        "1", "1", tasksTopic(alice), "phx_join",
        join(alice.accessToken, {QJsonObject{{"event", "INSERT"}, {"schema", "public"}, {"table", "tasks"}}})});
    ASSERT_TRUE(socket.next("system"));
    const QString &project = aliceProject;
    const GatewaySettings settings = GatewaySettings::load(backend->dataDir + QStringLiteral("/settings.json"));
    {
        // The inner scope drops the connection handles before removeDatabase runs, as Qt requires
        // no handle still in use when a connection is removed.
        QSqlDatabase slow = ownConnection(QStringLiteral("slow-writer"), settings);
        QSqlQuery q(slow);
        // The slow transaction takes its change id first and commits last.
        ASSERT_TRUE(q.exec(QStringLiteral("begin")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("insert into public.tasks (title, project_id) values ('slow', '%1')").arg(project)));
        backend->createTask(project, "fast");
        const auto fast = socket.next("postgres_changes");
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->payload.value("data").toObject().value("record").toObject().value("title").toString(), "fast");
        ASSERT_TRUE(q.exec(QStringLiteral("commit")));
        const auto slowChange = socket.next("postgres_changes");
        ASSERT_TRUE(slowChange);
        EXPECT_EQ(slowChange->payload.value("data").toObject().value("record").toObject().value("title").toString(),
                  "slow");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("slow-writer"));
}

TEST_F(RealtimeSocketTest, OneCommitOfMixedVisibilityReachesEachSubscriberInOrder)
{
    // Without the personal flag the project belongs to the organisation, so Bob sees its tasks
    // too.
    const QString shared = backend->createProject(organization, alice.id); // the organisation's: Bob sees it too
    const QJsonArray bindings{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "tasks"}},
                              QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "task_views"}}};
    RawSocket aliceSocket(*backend, query());
    RawSocket bobSocket(*backend, query());
    aliceSocket.send(QJsonArray{"1", "1", tasksTopic(alice), "phx_join", join(alice.accessToken, bindings)});
    bobSocket.send(QJsonArray{"1", "1", tasksTopic(bob), "phx_join", join(bob.accessToken, bindings)});
    ASSERT_TRUE(aliceSocket.next("system"));
    ASSERT_TRUE(bobSocket.next("system"));

    const GatewaySettings settings = GatewaySettings::load(backend->dataDir + QStringLiteral("/settings.json"));
    {
        QSqlDatabase writer = ownConnection(QStringLiteral("batch-writer"), settings);
        QSqlQuery q(writer);
        // The id is made here so later statements in the same transaction can refer to the shared
        // task.
        const QString sharedTask = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // One commit, so the gateway reads and checks these changes as one batch; task views
        // have a two-column key and are each seen by their own user only.
        for (const QString &statement :
             {QStringLiteral("begin"),
              QStringLiteral("insert into public.tasks (title, project_id) values ('private 1', '%1')")
                  .arg(aliceProject),
              QStringLiteral("insert into public.tasks (id, title, project_id) values ('%1', 'shared', '%2')")
                  .arg(sharedTask, shared),
              QStringLiteral("insert into public.task_views (user_id, task_id) values ('%1', '%2')")
                  .arg(alice.id, sharedTask),
              QStringLiteral("insert into public.task_views (user_id, task_id) values ('%1', '%2')")
                  .arg(bob.id, sharedTask),
              QStringLiteral("update public.tasks set title = 'shared again' where id = '%1'").arg(sharedTask),
              QStringLiteral("insert into public.tasks (title, project_id) values ('private 2', '%1')")
                  .arg(aliceProject),
              QStringLiteral("insert into public.tasks (title, project_id) values ('shared 2', '%1')").arg(shared),
              QStringLiteral("commit")}) {
            ASSERT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("batch-writer"));
    // A sentinel: once "end" arrives, any batch change still missing never came.
    backend->createTask(shared, "end"); // a later commit both see: nothing of the batch may follow it

    // Collects changes until the "end" task, skipping deletes. A timeout is recorded as an entry
    // so the comparison shows where delivery stopped.
    const auto received = [](RawSocket &socket) {
        QStringList seen;
        for (;;) {
            const auto change = socket.next("postgres_changes");
            if (!change)
                return seen << "(timed out)";
            const QJsonObject data = change->payload.value("data").toObject();
            // A delete carries only its key and reaches every subscriber of the table, so other
            // programs' clean-ups on the shared backend show up here; the batch deletes nothing.
            if (data.value("type").toString() == "DELETE")
                continue;
            const QJsonObject record = data.value("record").toObject();
            if (record.value("title").toString() == "end")
                return seen;
            seen << data.value("type").toString() + " "
                    + (data.value("table").toString() == "tasks" ? record.value("title").toString()
                                                                 : "view of " + record.value("user_id").toString());
        }
    };
    // Alice sees her private and shared tasks and only her own view; Bob sees only the shared
    // tasks and his own view, each in commit order.
    EXPECT_EQ(received(aliceSocket),
              (QStringList{"INSERT private 1", "INSERT shared", "INSERT view of " + alice.id, "UPDATE shared again",
                           "INSERT private 2", "INSERT shared 2"}));
    EXPECT_EQ(received(bobSocket),
              (QStringList{"INSERT shared", "INSERT view of " + bob.id, "UPDATE shared again", "INSERT shared 2"}));
}
