/*
 * Runs AuthService against a demo backend through BackendClient. It checks how sessions map to
 * signed-in and signed-out states, and how each change is handed to the push handler. AuthService
 * starts in the unknown state and settles once the stored session is read. It queues events so
 * each hand-off to the push handler finishes before the next begins, and tests wait for
 * pendingEventCount to reach zero. Sign-out first has the push side release the published user's
 * device token and only then ends the session. Offline launches and account deletion use
 * unreachable endpoints and a relay that refuses logout.
 */
#include "SessionBackendFixture.h"
#include "SessionTestDoubles.h"

#include "platform/backend/BackendTransport.h"
#include "platform/foundation/SystemClock.h"
#include "platform/settings/UserDefaults.h"
#include "services/session/AuthService.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/PushNotificationService.h"
#include "support/TcpRelay.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace session_testing;
using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using Transition = AuthService::PushAuthTransition;

namespace {

// Builds a session whose expiry, in epoch seconds, lies the given number of seconds from now. The
// time is read from a SystemClock, so AuthService's own clock sees the same moment.
AuthSession sessionOf(const QUuid &user, const QString &email, qint64 expiresInSeconds)
{
    AuthSession session;
    session.accessToken = QStringLiteral("token");
    session.expiresAt = SystemClock().now().micros() / Timestamp::microsPerSecond + expiresInSeconds;
    session.user.id = user;
    session.user.email = email;
    return session;
}

// Settled means the initial unknown state has been left and no queued event is still being handed
// off.
bool settled(const AuthService &auth)
{
    return auth.state().kind() != AuthState::Kind::unknown && auth.pendingEventCount() == 0;
}

class AuthServiceBackendTest : public ::testing::Test {
protected:
    void SetUp() override { identifyApplication(); }
};

} // namespace

TEST_F(AuthServiceBackendTest, LaunchWithoutASessionSignsOutOnce)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    RecordingPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    // Before the stored session is read, the state is unknown rather than signed out.
    EXPECT_EQ(auth.state(), AuthState::unknown());
    ASSERT_TRUE(waitUntil([&] { return settled(auth); }));
    EXPECT_EQ(auth.state(), AuthState::signedOut());
    // Exactly one signed-out hand-off happens even though no user was ever known.
    EXPECT_EQ(push.calls, QStringList{QStringLiteral("signedOut")});
    EXPECT_FALSE(auth.currentUserId());
}

TEST_F(AuthServiceBackendTest, TransitionTableOfAppliedSessions)
{
    auto client = makeClient();
    AuthService auth(*client, std::make_shared<SystemClock>());
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const auto signedInA = Transition{Transition::Kind::signedIn, a};
    const auto signedOut = Transition{Transition::Kind::signedOut, {}};

    EXPECT_EQ(auth.applySession(sessionOf(a, "a@x", 20)), signedOut) << "expiring in 20 s counts as signed out";
    // Applying a signed-out session again while already signed out yields no transition.
    EXPECT_EQ(auth.applySession(std::nullopt), std::nullopt);
    EXPECT_EQ(auth.applySession(sessionOf(a, "a@x", 40)), signedInA) << "expiring in 40 s counts as signed in";
    EXPECT_EQ(auth.state(), AuthState::signedIn(a, QStringLiteral("a@x")));
    // The spy starts here so it counts only the publication caused by the refresh.
    QSignalSpy published(&auth, &AuthService::stateChanged);
    EXPECT_EQ(auth.applySession(sessionOf(a, "a@x", 3600)), std::nullopt) << "a refresh hands no transition";
    EXPECT_EQ(published.size(), 1) << "but publishes the state again";
    EXPECT_EQ(auth.applySession(sessionOf(a, "new@x", 3600)), signedInA) << "a changed e-mail is a new state";
    // A different user id is a signed-in transition for that user, with no signed-out transition
    // in between.
    EXPECT_EQ(auth.applySession(sessionOf(b, "new@x", 3600)), (Transition{Transition::Kind::signedIn, b}));
    EXPECT_EQ(auth.applySession(sessionOf(b, "new@x", -5)), signedOut);
    // Renewal::failedOffline makes an expired session keep its user.
    EXPECT_EQ(auth.applySession(sessionOf(b, "new@x", -5), AuthService::Renewal::failedOffline),
              (Transition{Transition::Kind::signedIn, b}))
        << "a session whose renewal could not reach the server keeps its user";
}

TEST_F(AuthServiceBackendTest, RefreshForTheSameUserHandsNoTransition)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    RecordingPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    ASSERT_TRUE(waitUntil([&] { return settled(auth); }));
    const QUuid user = signIn(*client);
    // Waiting on both the user id and an empty queue ensures the signed-in hand-off is complete
    // before the refresh.
    ASSERT_TRUE(waitUntil([&] { return auth.currentUserId() == user && auth.pendingEventCount() == 0; }));
    QSignalSpy published(&auth, &AuthService::stateChanged);
    run(client->auth().refreshSession());
    ASSERT_TRUE(waitUntil([&] { return published.size() == 1 && auth.pendingEventCount() == 0; }));
    // The refresh adds no push call; only the launch sign-out and the sign-in appear.
    EXPECT_EQ(
        push.calls,
        QStringList({QStringLiteral("signedOut"), QStringLiteral("signedIn ") + user.toString(QUuid::WithoutBraces)}));
    EXPECT_TRUE(auth.isSignedIn(user));
}

TEST_F(AuthServiceBackendTest, EachHandOffEndsBeforeTheNextEventIsTaken)
{
    // A push service that takes its time with every hand-off.
    class SlowPushHandler : public RecordingPushHandler {
    public:
        QCoro::Task<void> handleSignedIn(QUuid userId) override
        {
            calls.append(QStringLiteral("begin in"));
            co_await QCoro::sleepFor(std::chrono::milliseconds(150));
            co_await RecordingPushHandler::handleSignedIn(userId);
        }
        QCoro::Task<void> handleSignedOut() override
        {
            calls.append(QStringLiteral("begin out"));
            co_await QCoro::sleepFor(std::chrono::milliseconds(150));
            co_await RecordingPushHandler::handleSignedOut();
        }
    };
    auto client = makeClient();
    SlowPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    const QUuid user = signIn(*client);
    run(client->auth().signOut());
    // The six calls are the launch sign-out, the sign-in and the sign-out, each a "begin" entry
    // followed by its completion.
    ASSERT_TRUE(waitUntil([&] { return push.calls.size() == 6 && auth.pendingEventCount() == 0; }));
    const QString id = user.toString(QUuid::WithoutBraces);
    EXPECT_EQ(push.calls,
              QStringList({"begin out", "signedOut", "begin in", "signedIn " + id, "begin out", "signedOut"}));
    EXPECT_EQ(auth.state(), AuthState::signedOut());
}

TEST_F(AuthServiceBackendTest, OfflineLaunchWithAnExpiredSessionStaysSignedInUntilTheServerRefusesIt)
{
    // A real session, stored as if it had expired while the computer was off.
    auto online = makeClient();
    const QUuid user = signIn(*online);
    // Copies the online client's session, moves its expiry ten minutes into the past and stores it
    // as JSON.
    AuthSession stored = *online->auth().currentSession();
    stored.expiresAt = SystemClock().now().micros() / Timestamp::microsPerSecond - 600;
    MemorySessionStore store;
    store.stored = QByteArray::fromStdString(stored.toJson().dump());

    // Every endpoint of the offline client points at this unreachable local address, so renewing
    // the stored session cannot reach a server.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    BackendClient offline(BackendClient::Endpoints{nowhere, DemoBackend::anonKey(), nowhere}, testOptions(), &store,
                          std::make_shared<SystemClock>());
    RecordingPushHandler push;
    AuthService offlineAuth(offline, std::make_shared<SystemClock>(), &push);
    ASSERT_TRUE(waitUntil([&] { return settled(offlineAuth); }));
    EXPECT_TRUE(offlineAuth.isSignedIn(user)) << "no network is no reason to sign out";
    EXPECT_EQ(push.calls, QStringList{QStringLiteral("signedIn ") + user.toString(QUuid::WithoutBraces)});
    EXPECT_TRUE(store.stored) << "the stored session stays for the next try";

    // Back online, the server refuses the session (its session was ended on another client).
    run(online->auth().signOut(SignOutScope::Local));
    // The later client reads the same store, finds that the server refuses the session, and
    // settles signed out with a single hand-off.
    auto later = makeClient(&store);
    RecordingPushHandler laterPush;
    AuthService laterAuth(*later, std::make_shared<SystemClock>(), &laterPush);
    ASSERT_TRUE(waitUntil([&] { return settled(laterAuth); }));
    EXPECT_EQ(laterAuth.state(), AuthState::signedOut());
    EXPECT_EQ(laterPush.calls, QStringList{QStringLiteral("signedOut")});
}

TEST_F(AuthServiceBackendTest, SignOutReleasesFirstThenEndsTheSession)
{
    auto client = makeClient();
    RecordingPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    const QUuid user = signIn(*client);
    ASSERT_TRUE(waitUntil([&] { return auth.currentUserId() == user && auth.pendingEventCount() == 0; }));
    run(auth.signOut());
    ASSERT_TRUE(waitUntil([&] { return auth.state() == AuthState::signedOut() && auth.pendingEventCount() == 0; }));
    const QString id = user.toString(QUuid::WithoutBraces);
    // Order: launch sign-out, sign-in, release of the user's device token, then the signed-out
    // hand-off.
    EXPECT_EQ(push.calls, QStringList({"signedOut", "signedIn " + id, "release " + id, "signedOut"}));
}

TEST_F(AuthServiceBackendTest, SignOutWhenTheSessionBelongsToAnotherUserSignsNobodyOut)
{
    auto client = makeClient();
    RecordingPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    const QUuid member = signIn(*client, QStringLiteral("member"));
    ASSERT_TRUE(waitUntil([&] { return auth.currentUserId() == member && auth.pendingEventCount() == 0; }));
    // The published state still names an earlier account while the client already holds another's session.
    const QUuid earlier = QUuid::createUuid();
    // applySession changes only AuthService's published state, not the client's session, so the
    // two now name different users.
    auth.applySession(sessionOf(earlier, "earlier@x", 3600));
    // Earlier calls are cleared so only the calls made by the sign-out are checked.
    push.calls.clear();

    run(auth.signOut());
    // The release goes to the published user, and no signed-out hand-off follows it.
    EXPECT_EQ(push.calls, QStringList{QStringLiteral("release ") + earlier.toString(QUuid::WithoutBraces)});
    ASSERT_TRUE(client->auth().currentSession());
    EXPECT_EQ(client->auth().currentSession()->user.id, member) << "the member's session was not ended";
}

TEST_F(AuthServiceBackendTest, FailedReleaseKeepsTheUserSignedInAndClaimsTheTokenAgain)
{
    // The web application cannot be reached: the release fails, and so does the claim after it.
    auto client = clientWithUnreachableWebApp();
    QTemporaryDir dir;
    zelvor::settings::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    RecordingNotificationCenter center;
    RecordingRegistrar registrar;
    DeviceTokenRepository repo(*client);
    // authPointer lets the push service's account lookup reach auth, which is built after it.
    // While it is null, the lookup gives no account.
    AuthService *authPointer = nullptr;
    PushNotificationService push(center, registrar, repo, defaults,
                                 [&] { return authPointer ? authPointer->currentUserId() : std::nullopt; });
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    authPointer = &auth;
    QSignalSpy claims(&push, &PushNotificationService::claimFinished);

    const QUuid user = signIn(*client);
    ASSERT_TRUE(waitUntil([&] { return auth.currentUserId() == user && auth.pendingEventCount() == 0; }));
    // Hands in a 32-byte device token. Its claim fails against the unreachable web app, which
    // finishes the first claim.
    push.handleDeviceToken(QByteArray(32, '\x5a'));
    ASSERT_TRUE(waitUntil([&] { return claims.size() == 1; }));
    // Captures log lines from here on, so the first captured line comes from the sign-out.
    LogCapture logs;

    // The failed release makes signOut throw, and the session is not ended.
    EXPECT_ANY_THROW(run(auth.signOut()));
    EXPECT_TRUE(auth.isSignedIn(user)) << "the user stays signed in";
    EXPECT_TRUE(logs.lines().first().startsWith(QStringLiteral("Failed to delete device token: ")));
    EXPECT_EQ(push.routingAccountId(), user);
    EXPECT_FALSE(push.mutations().claimsSuspended()) << "claims were activated again";
    // A second claim starts after the failed release. The second argument of its claimFinished
    // signal carries the error text.
    ASSERT_TRUE(waitUntil([&] { return claims.size() == 2; }));
    EXPECT_FALSE(claims[1][1].toString().isEmpty()) << "the claim ran again and failed";
    EXPECT_TRUE(push.deviceToken()) << "the token stays known";
    EXPECT_TRUE(client->auth().currentSession());
}

namespace {

// A throwaway account, made through the auth service's admin endpoint.
void createAccount(const QString &email, const QString &password)
{
    // Uses the service client to create an already confirmed account with a password and a name.
    // The test fails unless the admin endpoint answers 200.
    auto admin = serviceClient();
    HttpRequestDescription create;
    create.method = "POST";
    create.url = QUrl(DemoBackend::url().toString() + QStringLiteral("/auth/v1/admin/users"));
    create.setHeader("Content-Type", "application/json");
    create.body = QByteArray::fromStdString(nlohmann::json{
        {"email", email.toStdString()},
        {"password", password.toStdString()},
        {"email_confirm", true},
        {"user_metadata",
         {{"name", "Leaving Soon"}}}}.dump());
    ASSERT_EQ(run(admin->transport().send(create)).status, 200);
}

QString throwawayEmail()
{
    // The first ten hex digits of a fresh UUID make each run's address unique.
    return QStringLiteral("leaving-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
}

} // namespace

TEST_F(AuthServiceBackendTest, DeletingTheAccountSignsItOut)
{
    const QString email = throwawayEmail();
    const QString password = QStringLiteral("correct horse battery");
    createAccount(email, password);

    auto client = makeClient();
    RecordingPushHandler push;
    AuthService auth(*client, std::make_shared<SystemClock>(), &push);
    run(client->auth().signInWithPassword(email, password));
    // Waits until the sign-in has been handed off before deleting the account.
    ASSERT_TRUE(waitUntil([&] { return auth.isSignedIn() && auth.pendingEventCount() == 0; }));
    run(auth.deleteAccount());
    ASSERT_TRUE(waitUntil([&] { return auth.state() == AuthState::signedOut(); }));
    EXPECT_FALSE(client->auth().currentSession());
    EXPECT_ANY_THROW(run(client->auth().signInWithPassword(email, password))) << "the account is gone";
}

TEST_F(AuthServiceBackendTest, DeletedAccountIsSignedOutHereWhenTheGlobalSignOutFails)
{
    const QString email = throwawayEmail();
    const QString password = QStringLiteral("correct horse battery");
    createAccount(email, password);
    // The relay forwards to the demo backend but refuses requests to the logout path, so the
    // global sign-out during deletion fails.
    zelvor::testing::TcpRelay relay(DemoBackend::url());
    relay.refuseRequestsWith("/auth/v1/logout");
    // This client has no session store, so nothing is persisted between steps.
    BackendClient client(BackendClient::Endpoints{relay.url(), DemoBackend::anonKey(), relay.url()}, testOptions(),
                         nullptr, std::make_shared<SystemClock>());
    RecordingPushHandler push;
    AuthService auth(client, std::make_shared<SystemClock>(), &push);
    run(client.auth().signInWithPassword(email, password));
    ASSERT_TRUE(waitUntil([&] { return auth.isSignedIn() && auth.pendingEventCount() == 0; }));

    // deleteAccount completes without throwing even though logout is refused.
    run(auth.deleteAccount());
    EXPECT_GE(relay.refusals(), 1) << "the global sign-out never reached the server";
    ASSERT_TRUE(waitUntil([&] { return auth.state() == AuthState::signedOut(); }));
    EXPECT_FALSE(client.auth().currentSession()) << "a deleted account does not stay signed in";
}
