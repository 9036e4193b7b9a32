/*
 * Integration tests of the authentication client against the demo backend. Clients come from
 * makeClient, often sharing a MemorySessionStore so a later client restores what an earlier one
 * persisted. EventLog records each authStateChanged emission so a test can compare the exact event
 * sequence. The tests cover sign-in, restore, shared and automatic token renewal, revocation,
 * sign-out and the AuthStateStream's replay of the initial event. Some tests pass a ManualClock to
 * move the client's notion of now toward a token's expiry.
 */
#include "BackendTestClients.h"

#include "platform/async/CancellationSource.h"
#include "platform/async/CancelledError.h"
#include "platform/backend/AuthStateStream.h"
#include "platform/backend/BackendError.h"
#include "platform/foundation/ManualClock.h"
#include "support/QtTestApp.h"

#include <QCoro/QCoroSignal>

using namespace zelvor::backend;
using namespace zelvor::backend::testing;

namespace {

// One emitted change: the event kind and the session sent with it, empty when there is none.
struct Recorded {
    AuthChangeEvent event;
    std::optional<AuthSession> session;
};

// Records every authentication event of a client in order.
struct EventLog {
    // The connection is bound to the member context, so it ends when the log is destroyed; events
    // are appended in emission order.
    explicit EventLog(AuthClient &auth)
    {
        QObject::connect(&auth, &AuthClient::authStateChanged, &context,
                         [this](AuthChangeEvent event, const std::optional<AuthSession> &session) {
                             events.push_back({event, session});
                         });
    }
    // Returns only the event kinds, in order, for comparing against expected sequences.
    std::vector<AuthChangeEvent> kinds() const
    {
        std::vector<AuthChangeEvent> out;
        for (const auto &e : events)
            out.push_back(e.event);
        return out;
    }
    QObject context;
    std::vector<Recorded> events;
};

class AuthBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }
    // The demo account with role "pm"; its email and password sign in successfully.
    const DemoAccount &pm() const { return DemoBackend::personWithRole(QStringLiteral("pm")); }
};

} // namespace

TEST_F(AuthBackendTest, FreshClientWithoutStoredSessionReportsAnEmptyInitialSession)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    EventLog log(client->auth());
    // With an empty store, initialization reports exactly one InitialSession with no session.
    // session() then throws SessionMissing rather than returning an empty value.
    run(client->auth().waitUntilInitialized());
    ASSERT_EQ(log.kinds(), std::vector{AuthChangeEvent::InitialSession});
    EXPECT_FALSE(log.events[0].session);
    try {
        run(client->auth().session());
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::SessionMissing);
    }
}

TEST_F(AuthBackendTest, PasswordSignInPersistsTheSessionAndASecondClientRestoresIt)
{
    MemorySessionStore store;
    auto first = makeClient(&store);
    EventLog log(first->auth());
    // Sign-in emits SignedIn after the InitialSession and writes the session to the store that the
    // second client reads.
    const AuthSession session = run(first->auth().signInWithPassword(pm().email, pm().password));
    EXPECT_EQ(session.user.email, pm().email);
    EXPECT_FALSE(session.accessToken.isEmpty());
    EXPECT_EQ(log.kinds(), (std::vector{AuthChangeEvent::InitialSession, AuthChangeEvent::SignedIn}));
    ASSERT_TRUE(store.stored);

    const AuthUser user = run(first->auth().user());
    EXPECT_EQ(user.id, session.user.id);

    // A second client on the same store reports the stored session as its InitialSession, with the
    // same user and access token, and emits no SignedIn.
    auto second = makeClient(&store);
    EventLog restored(second->auth());
    run(second->auth().waitUntilInitialized());
    ASSERT_EQ(restored.kinds(), std::vector{AuthChangeEvent::InitialSession});
    ASSERT_TRUE(restored.events[0].session);
    EXPECT_EQ(restored.events[0].session->user.id, session.user.id);
    EXPECT_EQ(restored.events[0].session->accessToken, session.accessToken);
}

TEST_F(AuthBackendTest, WrongPasswordFailsWithTheServiceCodeAndLeavesNoSession)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    try {
        run(client->auth().signInWithPassword(pm().email, QStringLiteral("not the password")));
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Api);
        // A wrong password surfaces as an Api error with HTTP 400 whose description contains the
        // service's code; no session is kept or stored.
        EXPECT_EQ(error.httpStatus(), 400);
        EXPECT_FALSE(error.code().isEmpty());
        EXPECT_TRUE(error.description().contains(error.code()));
    }
    EXPECT_FALSE(client->auth().currentSession());
    EXPECT_FALSE(store.stored);
}

TEST_F(AuthBackendTest, ConcurrentRefreshesShareOneRequest)
{
    auto client = makeClient();
    const AuthSession before = run(client->auth().signInWithPassword(pm().email, pm().password));
    EventLog log(client->auth());

    // Refresh tokens rotate and a reused one is refused, so two separate requests could not
    // both succeed: equal results prove they were one.
    auto a = client->auth().refreshSession();
    // Both refreshes are requested before either is run, so the second can find the first still in
    // flight.
    auto b = client->auth().refreshSession();
    const AuthSession first = run(std::move(a));
    const AuthSession second = run(std::move(b));
    EXPECT_EQ(first.accessToken, second.accessToken);
    EXPECT_NE(first.refreshToken, before.refreshToken);
    // Two refresh calls, but only one TokenRefreshed is emitted.
    EXPECT_EQ(log.kinds(), std::vector{AuthChangeEvent::TokenRefreshed});

    // The renewed session works.
    const auto rows = run(client->from(QStringLiteral("profiles")).select(QStringLiteral("id")).limit(1).execute());
    // A query made with the refreshed token returns a row, so the new session is accepted.
    EXPECT_EQ(rows.body.size(), 1u);
}

TEST_F(AuthBackendTest, SessionAboutToExpireIsRenewedBeforeUseAndAtRestore)
{
    MemorySessionStore store;
    auto clock = std::make_shared<ManualClock>(SystemClock().now());
    BackendClientOptions options = testOptions();
    // Automatic renewal is off, so only the renewal done on use or at restore can change the
    // tokens here.
    options.auth.autoRefreshToken = false;
    auto client = makeClient(&store, options, clock);
    const AuthSession signedIn = run(client->auth().signInWithPassword(pm().email, pm().password));

    // 40 seconds before expiry counts as due for renewal.
    clock->set(Timestamp::fromSeconds(signedIn.expiresAt - 40));
    // session() called with 40 s left returns a renewed session, seen in its changed refresh
    // token.
    const AuthSession used = run(client->auth().session());
    EXPECT_NE(used.refreshToken, signedIn.refreshToken);

    // A stored session that is due is renewed before the initial session is reported.
    clock->set(Timestamp::fromSeconds(used.expiresAt - 10));
    // With 10 s left on the stored session, the restoring client renews it before reporting, so
    // InitialSession carries a new refresh token and is the only event.
    auto restored = makeClient(&store, options, clock);
    EventLog log(restored->auth());
    run(restored->auth().waitUntilInitialized());
    ASSERT_EQ(log.kinds(), std::vector{AuthChangeEvent::InitialSession});
    ASSERT_TRUE(log.events[0].session);
    EXPECT_NE(log.events[0].session->refreshToken, used.refreshToken);
}

TEST_F(AuthBackendTest, AutomaticRefreshRunsWhenTheTokenComesDue)
{
    auto clock = std::make_shared<ManualClock>(SystemClock().now());
    auto client = makeClient(nullptr, testOptions(), clock);
    const AuthSession signedIn = run(client->auth().signInWithPassword(pm().email, pm().password));
    EventLog log(client->auth());
    // The renewal timer was set for a minute before expiry; move the clock there and let a
    // renewal reschedule it from the new time, after which the next one is due at once.
    clock->set(Timestamp::fromSeconds(signedIn.expiresAt - 30));
    // The log was attached after sign-in, so it sees only this manual renewal and the automatic
    // one that follows.
    run(client->auth().refreshSession());
    EXPECT_TRUE(waitUntil([&] { return log.events.size() >= 2; }, 5000));
    EXPECT_EQ(log.kinds(), (std::vector{AuthChangeEvent::TokenRefreshed, AuthChangeEvent::TokenRefreshed}));
}

TEST_F(AuthBackendTest, RevokedRefreshTokenEndsTheSession)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    run(client->auth().signInWithPassword(pm().email, pm().password));
    // A global sign-out from another client of the same account revokes every refresh token.
    auto other = makeClient();
    run(other->auth().signInWithPassword(pm().email, pm().password));
    // The global sign-out comes after client signed in, so client's stored refresh token is
    // revoked too.
    run(other->auth().signOut(SignOutScope::Global));

    EventLog log(client->auth());
    // The refused refresh throws, and the client then drops its session: SignedOut is emitted,
    // currentSession is empty and the store is cleared.
    EXPECT_THROW(run(client->auth().refreshSession()), BackendError);
    EXPECT_EQ(log.kinds(), std::vector{AuthChangeEvent::SignedOut});
    EXPECT_FALSE(client->auth().currentSession());
    EXPECT_FALSE(store.stored);
}

TEST_F(AuthBackendTest, SignOutEndsTheSessionLocallyAndAtTheService)
{
    MemorySessionStore store;
    auto client = makeClient(&store);
    const AuthSession session = run(client->auth().signInWithPassword(pm().email, pm().password));
    EventLog log(client->auth());
    // Local sign-out emits SignedOut and clears the store; session() then throws.
    run(client->auth().signOut(SignOutScope::Local));
    EXPECT_EQ(log.kinds(), std::vector{AuthChangeEvent::SignedOut});
    EXPECT_FALSE(store.stored);
    EXPECT_THROW(run(client->auth().session()), BackendError);

    // The ended session's refresh token no longer works.
    MemorySessionStore stale;
    // A store pre-filled with the ended session's JSON makes the new client restore it; its
    // refresh is then refused, leaving no current session.
    stale.stored = QByteArray::fromStdString(session.toJson().dump());
    auto revived = makeClient(&stale);
    run(revived->auth().waitUntilInitialized());
    EXPECT_THROW(run(revived->auth().refreshSession()), BackendError);
    EXPECT_FALSE(revived->auth().currentSession());
}

TEST_F(AuthBackendTest, StateStreamStartsWithTheInitialSessionEvenWhenCreatedLate)
{
    auto client = makeClient();
    run(client->auth().waitUntilInitialized());
    // Created after initialization, the stream still yields InitialSession first, here with no
    // session.
    AuthStateStream stream(&client->auth());
    const AuthStateChange initial = run(stream.next());
    EXPECT_EQ(initial.event, AuthChangeEvent::InitialSession);
    EXPECT_FALSE(initial.session);

    run(client->auth().signInWithPassword(pm().email, pm().password));
    run(client->auth().refreshSession());
    run(client->auth().signOut());
    std::vector<AuthChangeEvent> seen;
    // The three events were emitted before these next calls, yet they are read in order, so the
    // stream keeps changes until they are asked for.
    for (int i = 0; i < 3; ++i)
        seen.push_back(run(stream.next()).event);
    EXPECT_EQ(seen,
              (std::vector{AuthChangeEvent::SignedIn, AuthChangeEvent::TokenRefreshed, AuthChangeEvent::SignedOut}));

    zelvor::async::CancellationSource source;
    auto waiting = stream.next(source.token());
    // No further change is coming, so cancelling the token makes the waiting next throw
    // CancelledError.
    source.cancel();
    EXPECT_THROW(run(std::move(waiting)), zelvor::async::CancelledError);
}
