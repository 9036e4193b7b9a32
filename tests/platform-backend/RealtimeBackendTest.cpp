/*
 * Runs realtime subscriptions against the demo backend through a TcpRelay, which the tests use to
 * cut every connection and to count sockets. The fixture signs in as the manager and picks two
 * shared projects the manager belongs to. It also prefixes every task title with a random marker,
 * so inserts, filters and cleanup touch only this test's rows. Each test builds a channel, adds
 * registrations whose received signals feed a Received collector, and subscribes. It then writes
 * tasks over REST and waits for the matching changes. TearDown removes every channel before
 * deleting the marked tasks.
 */
#include "BackendTestClients.h"
#include "support/QtTestApp.h"
#include "support/TcpRelay.h"

#include "platform/backend/BackendError.h"
#include "platform/backend/PostgresChangeSubscription.h"
#include "platform/backend/RealtimeChannel.h"
#include "support/JsonAt.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using nlohmann::ordered_json;
using zelvor::testing::jsonTextAt;
using zelvor::testing::TcpRelay;

namespace {

// Reads a JSON string as a QString; get<std::string> throws if the value is not a string.
QString text(const ordered_json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Collects what arrives on one registration.
struct Received {
    // The connection lives as long as context. Recording therefore stops when the collector is
    // destroyed, and the collector must outlive the events it should record.
    explicit Received(PostgresChangeSubscription *subscription)
    {
        QObject::connect(subscription, &PostgresChangeSubscription::received, &context,
                         [this](const PostgresChange &change) { changes.push_back(change); });
    }
    bool hasTitle(const QString &title) const
    {
        // Compares the full title, so callers pass the marker plus the suffix.
        return std::any_of(changes.begin(), changes.end(), [&](const PostgresChange &c) {
            return jsonTextAt(c.record, {"title"}) == title.toStdString();
        });
    }
    QObject context;
    std::vector<PostgresChange> changes;
};

class RealtimeBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        // The client's addresses all point at the relay, so dropping relay connections also cuts
        // the realtime socket.
        relay = std::make_unique<TcpRelay>(DemoBackend::url());
        client = makeClientVia(relay->url());
        const auto &pm = DemoBackend::personWithRole(QStringLiteral("pm"));
        userId = run(client->auth().signInWithPassword(pm.email, pm.password)).user.id;
        // Ordering by created_at picks the same two projects on every run. The ASSERT below needs
        // the demo data to hold at least two such projects.
        const auto projects = run(client->from(QStringLiteral("projects"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("is_personal"), false)
                                      .contains(QStringLiteral("member_ids"), {userId})
                                      .order(QStringLiteral("created_at"))
                                      .limit(2)
                                      .execute());
        ASSERT_EQ(projects.body.size(), 2u);
        projectA = text(projects.body.toJson()[0]["id"]);
        projectB = text(projects.body.toJson()[1]["id"]);
        // Eight characters of a random UUID keep titles distinct between runs; TearDown deletes
        // every title that starts with it.
        marker = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    }

    void TearDown() override
    {
        if (client) {
            run(client->realtime().removeAllChannels());
            // The delete is skipped once signed out; the sign-out test deletes its own tasks
            // before signing out.
            if (client->auth().currentSession())
                run(client->from(QStringLiteral("tasks"))
                        .remove()
                        .like(QStringLiteral("title"), marker + u'*')
                        .execute());
        }
    }

    std::unique_ptr<BackendClient> makeClientVia(const QUrl &url)
    {
        // Uses one address for both endpoints, the demo anon key and no session store.
        return std::make_unique<BackendClient>(BackendClient::Endpoints{url, DemoBackend::anonKey(), url},
                                               testOptions(), nullptr, std::make_shared<SystemClock>());
    }

    QString insertTask(const QString &title, const QString &project)
    {
        // Inserts one task in the given project and returns its id. single() makes the answer one
        // object rather than an array.
        const auto row =
            run(client->from(QStringLiteral("tasks"))
                    .insert({{"title", (marker + title).toStdString()}, {"project_id", project.toStdString()}})
                    .select(QStringLiteral("id"))
                    .single()
                    .execute());
        return text(row.body.toJson()["id"]);
    }

    PostgresChangeSubscription *tasksOf(RealtimeChannel *channel, const QString &project)
    {
        // Registers for all change kinds on tasks, narrowed to one project by
        // project_id=eq.<project>.
        return channel->onPostgresChanges(
            {PostgresChangeEvent::All, QStringLiteral("public"), QStringLiteral("tasks"),
             FilterCondition(QStringLiteral("project_id"), FilterOperator::Eq, FilterValue(project))});
    }

    std::unique_ptr<TcpRelay> relay;
    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString projectA;
    QString projectB;
    QString marker;
};

} // namespace

TEST_F(RealtimeBackendTest, SubscribedChannelReceivesInsertsUpdatesAndDeletesMatchingItsFilter)
{
    auto *channel = client->channel(QStringLiteral("rt-test:") + marker);
    Received inA(tasksOf(channel, projectA));
    // A delete carries only the row's key, so only an unfiltered (or key-filtered) registration hears it.
    Received deletes(channel->onPostgresChanges(
        {PostgresChangeEvent::Delete, QStringLiteral("public"), QStringLiteral("tasks"), {}}));
    // No socket exists yet: the connection is opened by the first subscribe.
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Disconnected);
    run(channel->subscribe());
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Subscribed);
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Connected);

    const QString id = insertTask(QStringLiteral("in A"), projectA);
    // A row in project B must never reach the project A registration.
    insertTask(QStringLiteral("in B"), projectB);
    ASSERT_TRUE(waitUntil([&] { return inA.hasTitle(marker + "in A"); }));
    run(client->from(QStringLiteral("tasks"))
            .update({{"title", (marker + "renamed").toStdString()}})
            .eq(QStringLiteral("id"), id)
            .execute());
    // A second change on the A registration means the update has arrived after the insert.
    ASSERT_TRUE(waitUntil([&] { return inA.changes.size() >= 2; }));
    run(client->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), id).execute());
    const auto deleted = [&] {
        return std::find_if(deletes.changes.begin(), deletes.changes.end(), [&](const PostgresChange &c) {
            // Ids are compared in upper case, so the letter case of the UUID text does not matter.
            return QString::fromStdString(jsonTextAt(c.oldRecord, {"id"})).toUpper() == id.toUpper();
        });
    };
    ASSERT_TRUE(waitUntil([&] { return deleted() != deletes.changes.end(); }));

    // Checked only after the delete has arrived, so any late delivery through the filter has had
    // time to show up.
    ASSERT_EQ(inA.changes.size(), 2u) << "neither the change in project B nor the delete may arrive through the filter";
    EXPECT_EQ(inA.changes[0].type, PostgresChange::Type::Insert);
    EXPECT_EQ(inA.changes[1].type, PostgresChange::Type::Update);
    EXPECT_EQ(jsonTextAt(inA.changes[1].record, {"title"}), (marker + "renamed").toStdString());
    EXPECT_EQ(deleted()->type, PostgresChange::Type::Delete);
    // A row that is removed carries only its key in oldRecord, which is why the filtered
    // registration cannot match it.
    EXPECT_EQ(deleted()->oldRecord.size(), 1u) << "a removed row carries its key only";
    for (const auto &change : inA.changes) {
        EXPECT_EQ(change.schema, QStringLiteral("public"));
        EXPECT_EQ(change.table, QStringLiteral("tasks"));
    }
}

TEST_F(RealtimeBackendTest, InsertOnlyRegistrationIgnoresOtherKinds)
{
    auto *channel = client->channel(QStringLiteral("rt-test:") + marker);
    Received inserts(channel->onPostgresChanges(
        {PostgresChangeEvent::Insert, QStringLiteral("public"), QStringLiteral("tasks"),
         FilterCondition(QStringLiteral("project_id"), FilterOperator::Eq, FilterValue(projectA))}));
    Received all(tasksOf(channel, projectA));
    run(channel->subscribe());
    const QString id = insertTask(QStringLiteral("x"), projectA);
    // Waiting until the all-kinds registration on the same channel hears the update gives the
    // insert-only one the same chance to receive it. Its count of one is therefore meaningful.
    ASSERT_TRUE(waitUntil([&] { return !all.changes.empty(); }));
    run(client->from(QStringLiteral("tasks"))
            .update({{"title", (marker + "y").toStdString()}})
            .eq(QStringLiteral("id"), id)
            .execute());
    ASSERT_TRUE(waitUntil([&] { return all.changes.size() >= 2; }));
    EXPECT_EQ(inserts.changes.size(), 1u);
    EXPECT_EQ(inserts.changes[0].type, PostgresChange::Type::Insert);
}

TEST_F(RealtimeBackendTest, DroppedConnectionReconnectsRejoinsAndKeepsDelivering)
{
    std::vector<RealtimeStatus> statuses;
    QObject context;
    QObject::connect(&client->realtime(), &RealtimeClient::statusChanged, &context,
                     [&](RealtimeStatus status) { statuses.push_back(status); });
    auto *channel = client->channel(QStringLiteral("rt-test:") + marker);
    Received inA(tasksOf(channel, projectA));
    run(channel->subscribe());
    // Clears the transitions of the first connect, leaving only those caused by the drop.
    statuses.clear();

    // The relay closes every connection it carries, as a network failure would.
    relay->dropAll();
    ASSERT_TRUE(waitUntil([&] { return client->realtime().status() == RealtimeStatus::Disconnected; }));
    ASSERT_TRUE(waitUntil([&] {
        return channel->status() == RealtimeChannelStatus::Subscribed
            && client->realtime().status() == RealtimeStatus::Connected;
    }));
    // Exactly one round of drop, connect and connected, with no extra flapping.
    EXPECT_EQ(statuses,
              (std::vector{RealtimeStatus::Disconnected, RealtimeStatus::Connecting, RealtimeStatus::Connected}));

    // Delivery after the reconnect proves that the channel rejoined with its registration.
    insertTask(QStringLiteral("after reconnect"), projectA);
    EXPECT_TRUE(waitUntil([&] { return inA.hasTitle(marker + "after reconnect"); }));
}

TEST_F(RealtimeBackendTest, RefusedJoinFailsAtOnceWithTheServersReason)
{
    auto *channel = client->channel(QStringLiteral("rt-test:") + marker);
    // A table that does not exist makes the server refuse the join.
    channel->onPostgresChanges(
        {PostgresChangeEvent::All, QStringLiteral("public"), QStringLiteral("no_such_table"), std::nullopt});
    try {
        run(channel->subscribe());
        FAIL();
    } catch (const BackendError &error) {
        // The refusal is a Protocol error reported at once, not a Timeout after retries, and its
        // description names the channel's topic.
        EXPECT_EQ(error.kind(), BackendError::Kind::Protocol);
        EXPECT_TRUE(error.description().contains(channel->topic()));
    }
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Unsubscribed);
}

TEST_F(RealtimeBackendTest, TokenRenewalKeepsTheChannelAndSignOutClosesTheSocket)
{
    auto *channel = client->channel(QStringLiteral("rt-test:") + marker);
    Received inA(tasksOf(channel, projectA));
    run(channel->subscribe());
    // Renewing the token keeps the channel subscribed and delivering.
    run(client->auth().refreshSession());
    insertTask(QStringLiteral("after renewal"), projectA);
    EXPECT_TRUE(waitUntil([&] { return inA.hasTitle(marker + "after renewal"); }));
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Subscribed);

    // Cleanup must happen while still signed in, because TearDown skips the delete after sign-out.
    run(client->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    run(client->auth().signOut());
    // Losing the session closes the socket and unsubscribes the channel.
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Disconnected);
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Unsubscribed);
}

TEST_F(RealtimeBackendTest, RemovingTheLastChannelClosesTheSocket)
{
    auto *first = client->channel(QStringLiteral("rt-test:a") + marker);
    auto *second = client->channel(QStringLiteral("rt-test:b") + marker);
    tasksOf(first, projectA);
    tasksOf(second, projectB);
    run(first->subscribe());
    // The count is taken after the first subscribe, so the test can check that the second
    // subscribe adds no connection.
    const int connections = relay->connectionCount();
    run(second->subscribe());
    EXPECT_EQ(relay->connectionCount(), connections) << "channels share one socket";
    run(client->removeChannel(first));
    // With one channel left, the socket stays open.
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Connected);
    run(client->removeChannel(second));
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Disconnected);
    EXPECT_TRUE(client->realtime().channels().isEmpty());
}
