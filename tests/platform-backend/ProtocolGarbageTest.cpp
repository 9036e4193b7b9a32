/*
 * Feeds the backend client broken, truncated or unexpected answers from canned peers, and checks
 * that each failure surfaces as a BackendError of the right kind with a readable description. The
 * realtime cases also check that the socket keeps working through bad frames. REST cases run as a
 * parameterised suite built from GarbageCase values and the answer helper. Auth, join-timeout and
 * heartbeat cases construct a BackendClient by hand when they need shortened intervals or a
 * session store. Each test waits through run or waitUntil for the asynchronous calls to finish
 * before checking results.
 */
#include "BackendTestClients.h"
#include "CannedPeers.h"

#include "platform/backend/BackendError.h"
#include "platform/backend/PhoenixMessage.h"
#include "platform/backend/PostgresChangeSubscription.h"
#include "platform/backend/RealtimeChannel.h"
#include "support/JsonAt.h"
#include "support/QtTestApp.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using zelvor::testing::jsonTextAt;

namespace {

// Builds a complete HTTP/1.1 response around body. Content-Length is computed from body, so for
// body "[]" the header reads Content-Length: 2. Each extra header must carry its own trailing
// CRLF, because extraHeaders is spliced in just before the blank line that ends the head.
// Connection: close tells the client not to reuse the connection.
QByteArray answer(const QByteArray &statusLine, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// One REST failure scenario. name becomes the test's suffix, raw is the exact byte stream the
// server is built with, kind is the expected error kind, and inText is a substring the error
// description must contain.
struct GarbageCase {
    const char *name;
    QByteArray raw;
    BackendError::Kind kind;
    const char *inText;
};

// Parameterised over GarbageCase, so each value listed in INSTANTIATE_TEST_SUITE_P becomes its own
// test.
class RestGarbage : public ::testing::TestWithParam<GarbageCase> { };

} // namespace

TEST_P(RestGarbage, FailsWithAClearErrorAndNoCrash)
{
    const auto &c = GetParam();
    CannedHttpServer server(c.raw);
    auto client = clientFor(server.url());
    try {
        // Both execute and the row mapping sit inside the try. A case therefore counts as handled
        // whether the failure comes from execute or from reading the body as rows of objects with
        // a string id.
        const auto response = run(client->from(QStringLiteral("tasks")).select().execute());
        response.rows([](const JsonView &row) { return row.toJson().at("id").get<std::string>(); });
        // Reaching this line means the garbage produced a usable answer, which every case here
        // forbids.
        FAIL() << "accepted " << c.name;
    } catch (const BackendError &error) {
        // Streaming error.what() shows the actual message whenever the kind or the text differ
        // from the case.
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.inText))) << error.what();
    }
}

// Six cases. The two Decoding cases carry status 200 with cut-off JSON or with an object where
// rows are expected. The two HttpStatus cases carry a non-success status, and the HTML one shows
// the body quoted after the status. truncatedBody promises 500 bytes but sends only seven before
// closing, and notHttp has no status line at all; both give Transport errors. Test names come from
// the case names, so each name must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestGarbage,
    ::testing::Values(GarbageCase{"malformedJson", answer("200 OK", R"([{"id":"a"},)"), BackendError::Kind::Decoding,
                                  "not valid JSON"},
                      GarbageCase{"objectForRows", answer("200 OK", R"({"id":"a"})"), BackendError::Kind::Decoding,
                                  "Expected an array"},
                      GarbageCase{"htmlError", answer("502 Bad Gateway", "<html>upstream down</html>"),
                                  BackendError::Kind::HttpStatus, "status 502: <html>upstream down</html>"},
                      GarbageCase{"unexpectedStatus", answer("418 I'm a teapot", ""), BackendError::Kind::HttpStatus,
                                  "status 418"},
                      GarbageCase{"truncatedBody",
                                  "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  "500\r\nConnection: close\r\n\r\n[{\"id\":",
                                  BackendError::Kind::Transport, "before the whole answer"},
                      GarbageCase{"notHttp", "garbage garbage\r\n\r\n", BackendError::Kind::Transport,
                                  "Could not reach the backend"}),
    [](const auto &info) { return std::string(info.param.name); });

// Answers of this size are parsed off the GUI thread; the result and the errors are the same.
TEST(RestGarbage, LargeAnswersParseAwayFromTheCallerAndFailTheSameWay)
{
    // Builds a JSON array of 20000 one-field objects, {"id":"0"},{"id":"1"} up to {"id":"19999"}.
    // The ternary leaves out the comma before the first element only.
    QByteArray rows = "[";
    for (int i = 0; i < 20000; ++i)
        rows += (i ? ",{\"id\":\"" : "{\"id\":\"") + QByteArray::number(i) + "\"}";
    rows += "]";
    // Guards the premise of the comment above: the text must exceed 256 KiB (262144 bytes), or the
    // test would not reach the large-answer path.
    ASSERT_GT(rows.size(), 256 * 1024);
    CannedHttpServer good(answer("200 OK", rows));
    auto client = clientFor(good.url());
    const auto response = run(client->from(QStringLiteral("tasks")).select().execute());
    // body.size() counts array elements, not bytes.
    EXPECT_EQ(response.body.size(), 20000u);
    EXPECT_EQ(response.body.toJson()[19999]["id"], "19999");

    // Dropping the final ']' leaves the same large text as invalid JSON. The failure must then be
    // Decoding, the same kind a small malformed answer gives.
    CannedHttpServer broken(answer("200 OK", rows.left(rows.size() - 1)));
    auto other = clientFor(broken.url());
    try {
        run(other->from(QStringLiteral("tasks")).select().execute());
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Decoding);
    }
}

TEST(RestGarbage, UnreachableBackendIsATransportError)
{
    // Port 1 on the loopback address is expected to have no listener, so the request fails before
    // any HTTP exchange.
    QUrl closed(QStringLiteral("http://127.0.0.1:1"));
    auto client = clientFor(closed);
    try {
        run(client->rest().rpc(QStringLiteral("anything")));
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Transport);
        // The description begins with the same fixed phrase as in the notHttp case above.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Could not reach the backend")));
    }
}

TEST(AuthGarbage, UnreadableSessionAnswerIsADecodingError)
{
    // The answer is valid JSON with a token, but user.id is not a UUID, so reading the session
    // must fail.
    CannedHttpServer server(answer("200 OK", R"({"access_token":"a","user":{"id":"not-a-uuid"}})"));
    auto client = clientFor(server.url());
    try {
        run(client->auth().signInWithPassword(QStringLiteral("a@b.c"), QStringLiteral("pw")));
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Decoding);
        EXPECT_TRUE(error.description().contains(QStringLiteral("session could not be read")));
    }
    // A session that could not be read is not kept: currentSession stays empty after the failed
    // sign-in.
    EXPECT_FALSE(client->auth().currentSession());
}

TEST(RealtimeGarbage, BadFramesAreReportedAndDroppedWhileTheChannelWorks)
{
    // Each of the first four frames is malformed in a different way. The first is not JSON. The
    // second is an array of three items instead of the five-item frame the last entry shows. The
    // third is an object instead of an array. The fourth is a postgres_changes frame with an
    // unknown change type. The fifth is a valid insert for the registration below and must still
    // be delivered after them.
    const QStringList garbage{
        QStringLiteral("not json at all"),
        QStringLiteral("[1,2,3]"),
        QStringLiteral(R"({"event":"phx_reply"})"),
        QStringLiteral(R"([null,null,"realtime:c","postgres_changes",{"ids":[1],"data":{"type":"EXPLODE"}}])"),
        QStringLiteral(
            R"([null,null,"realtime:c","postgres_changes",{"data":{"schema":"public","table":"tasks","type":"INSERT","record":{"title":"ok"}}}])"),
    };
    CannedRealtimeServer server(garbage);
    auto client = clientFor(server.url());
    QStringList violations;
    // context owns both connections. It is declared after violations and changes, so it is
    // destroyed before them and no lambda runs against destroyed locals.
    QObject context;
    QObject::connect(&client->realtime(), &RealtimeClient::protocolViolation, &context,
                     [&](const QString &description) { violations.append(description); });
    auto *channel = client->channel(QStringLiteral("c"));
    // Covers all events on public.tasks with no filter, so the valid insert frame matches it.
    auto *tasks = channel->onPostgresChanges(
        {PostgresChangeEvent::All, QStringLiteral("public"), QStringLiteral("tasks"), std::nullopt});
    std::vector<PostgresChange> changes;
    QObject::connect(tasks, &PostgresChangeSubscription::received, &context,
                     [&](const PostgresChange &change) { changes.push_back(change); });

    run(channel->subscribe());
    // Waits for at least one report per malformed frame before the state checks. The channel and
    // the socket must both still be up afterwards.
    ASSERT_TRUE(waitUntil([&] { return violations.size() >= 4; }));
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Subscribed);
    EXPECT_EQ(client->realtime().status(), RealtimeStatus::Connected);
    for (const auto &violation : violations)
        EXPECT_TRUE(violation.startsWith(QStringLiteral("Malformed"))) << violation.toStdString();
    // The valid frame after the garbage still reaches the subscription with its record intact.
    ASSERT_TRUE(waitUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(jsonTextAt(changes[0].record, {"title"}), "ok");
}

TEST(RealtimeGarbage, JoinWithoutAnAnswerGivesUpAfterTheRetryLimit)
{
    // With an empty canned answer the join gets no reply, so each attempt runs into the 100 ms
    // timeout.
    CannedHttpServer silent(QByteArray{});
    BackendClientOptions options = testOptions();
    options.realtime.timeoutInterval = std::chrono::milliseconds(100);
    options.realtime.reconnectDelay = std::chrono::milliseconds(50);
    // maxRetryAttempts sets the count that the error text must report below.
    options.realtime.maxRetryAttempts = 3;
    ensureQtApp();
    // Shortened options need a hand-built client. nullptr here means no session store; the auth
    // restore test passes &store in the same position.
    BackendClient client(BackendClient::Endpoints{silent.url(), "key", silent.url()}, options, nullptr,
                         std::make_shared<SystemClock>());
    auto *channel = client.channel(QStringLiteral("c"));
    try {
        run(channel->subscribe());
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Timeout);
        EXPECT_TRUE(error.description().contains(QStringLiteral("after 3 attempts")));
    }
    // After giving up, the channel falls back to Unsubscribed.
    EXPECT_EQ(channel->status(), RealtimeChannelStatus::Unsubscribed);
}

TEST(RealtimeProtocol, UnansweredHeartbeatDropsTheConnectionAndReconnects)
{
    // The canned peer answers joins but never heartbeats: the client must notice the silence.
    CannedRealtimeServer server({});
    BackendClientOptions options = testOptions();
    // A 100 ms heartbeat makes an unanswered heartbeat show up quickly.
    options.realtime.heartbeatInterval = std::chrono::milliseconds(100);
    options.realtime.reconnectDelay = std::chrono::milliseconds(50);
    ensureQtApp();
    BackendClient client(BackendClient::Endpoints{server.url(), "key", server.url()}, options, nullptr,
                         std::make_shared<SystemClock>());
    std::vector<RealtimeStatus> statuses;
    QObject context;
    QObject::connect(&client.realtime(), &RealtimeClient::statusChanged, &context,
                     [&](RealtimeStatus status) { statuses.push_back(status); });
    auto *channel = client.channel(QStringLiteral("c"));
    run(channel->subscribe());

    ASSERT_TRUE(
        waitUntil([&] { return std::count(statuses.begin(), statuses.end(), RealtimeStatus::Connected) >= 2; }, 5000));
    // The first three transitions must be Connecting, then Connected, then Disconnected once the
    // silence is noticed.
    EXPECT_EQ(statuses[0], RealtimeStatus::Connecting);
    EXPECT_EQ(statuses[1], RealtimeStatus::Connected);
    EXPECT_EQ(statuses[2], RealtimeStatus::Disconnected);
    // The channel joins again on the new connection.
    EXPECT_TRUE(waitUntil([&] { return server.received.filter(QStringLiteral("phx_join")).size() >= 2; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return channel->status() == RealtimeChannelStatus::Subscribed; }, 5000));
    // The frames the server received include the heartbeats the client sent. Searching for the
    // quoted event name matches only that JSON string.
    EXPECT_FALSE(server.received.filter(QStringLiteral("\"heartbeat\"")).isEmpty());
}

TEST(RealtimeProtocol, JoinCarriesTheConfigAndNewTokensReachJoinedChannels)
{
    CannedRealtimeServer server({});
    auto client = clientFor(server.url());
    auto *channel = client->channel(QStringLiteral("rt-tasks:ABC"));
    channel->onPostgresChanges({PostgresChangeEvent::Insert, QStringLiteral("public"), QStringLiteral("notifications"),
                                FilterCondition(QStringLiteral("user_id"), FilterOperator::Eq, FilterValue("ABC"))});
    run(channel->subscribe());
    // Once subscribe returns, the join is the only frame that has been sent.
    ASSERT_EQ(server.received.size(), 1);
    const auto join = PhoenixMessage::decode(server.received[0]);
    // The wire topic is the channel name with a realtime: prefix, even when the name itself
    // contains a colon.
    EXPECT_EQ(join.topic, QStringLiteral("realtime:rt-tasks:ABC"));
    EXPECT_EQ(join.event, QStringLiteral("phx_join"));
    // A join uses its own ref as its joinRef, and the later access_token push repeats that
    // joinRef, as checked below.
    EXPECT_EQ(join.joinRef, join.ref);
    EXPECT_EQ(jsonTextAt(join.payload, {"access_token"}), "key") << "signed out, the join carries the publishable key";
    // The filter condition is serialised as column=operator.value, here user_id=eq.ABC, in the
    // first postgres_changes entry of the join config.
    EXPECT_EQ(jsonTextAt(join.payload, {"config", "postgres_changes", 0, "filter"}), "user_id=eq.ABC");

    // Setting a new token while the channel is joined sends an access_token push on the channel's
    // topic.
    client->realtime().setAuth(QStringLiteral("fresh-token"));
    ASSERT_TRUE(waitUntil([&] { return server.received.size() >= 2; }));
    const auto push = PhoenixMessage::decode(server.received.last());
    EXPECT_EQ(push.event, QStringLiteral("access_token"));
    EXPECT_EQ(push.topic, join.topic);
    EXPECT_EQ(push.joinRef, join.joinRef);
    EXPECT_EQ(jsonTextAt(push.payload, {"access_token"}), "fresh-token");
}

TEST(AuthGarbage, ServerFaultDuringRestoreKeepsTheSessionAndARefusalEndsIt)
{
    // Returns a fresh store holding a session with a refresh token. Each case therefore starts
    // from the same stored state instead of whatever the previous case left behind.
    const auto storedSession = [] {
        MemorySessionStore store;
        store.stored = QByteArray(R"({"access_token":"old","token_type":"bearer","expires_in":3600,"expires_at":1000,)"
                                  R"("refresh_token":"r1","user":{"id":"0b7a6b1e-4c1d-4d8e-9f00-aabbccddeeff"}})");
        return store;
    };
    struct Case {
        const char *name;
        QByteArray answer;
        bool keepsSession;
    };
    // A 502 with an HTML body is a server fault and must keep the session. A 400 naming an unknown
    // refresh token is a refusal and must end it.
    for (const Case &c :
         {Case{"fault", answer("502 Bad Gateway", "<html>down</html>"), true},
          Case{"refusal",
               answer("400 Bad Request", R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})"),
               false}}) {
        CannedHttpServer server(c.answer);
        MemorySessionStore store = storedSession();
        BackendClientOptions options = testOptions();
        // With automatic refresh off, the single request the server counts comes from
        // initialisation alone.
        options.auth.autoRefreshToken = false;
        BackendClient client(BackendClient::Endpoints{server.url(), "key", server.url()}, options, &store,
                             std::make_shared<SystemClock>());
        std::vector<std::pair<AuthChangeEvent, bool>> events;
        QObject context;
        QObject::connect(&client.auth(), &AuthClient::authStateChanged, &context,
                         [&](AuthChangeEvent event, const std::optional<AuthSession> &session) {
                             events.emplace_back(event, session.has_value());
                         });
        // Initialisation uses the stored session and makes one request. It then reports exactly
        // one InitialSession event, which carries a session only when keepsSession is true.
        run(client.auth().waitUntilInitialized());
        EXPECT_EQ(server.requestCount(), 1) << c.name;
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].first, AuthChangeEvent::InitialSession) << c.name;
        EXPECT_EQ(events[0].second, c.keepsSession) << c.name;
        // The store is cleared only on refusal; after a fault the saved session stays for the next
        // start.
        EXPECT_EQ(store.stored.has_value(), c.keepsSession) << c.name;
    }
}
