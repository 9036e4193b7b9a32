/*
 * Tests PushNotificationService against recording doubles for the notification center and
 * registrar, a repository over an offline client, and UserDefaults stored in a per-test temporary
 * directory. makeService rebuilds the service and wires pendingMacActivationChanged into published
 * and applicationActivationRequested into frontRequests. The signed-in account is read through a
 * lambda over signedInUser, so a test switches accounts just by assigning it. Device-token claims
 * go through the service's mutation coordinator, and the later tests use WorkHold, SharedTask and
 * event-loop turns to observe when those claims run relative to sign-in and sign-out.
 */
#include "SessionTestDoubles.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/WorkHold.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/NotificationPayload.h"
#include "services/session/PushNotificationService.h"
#include "support/QtTestApp.h"

#include <QCoro/QCoroTimer>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace session_testing;
using zelvor::async::blockingWait;
using zelvor::desktop::NotificationAuthorizationStatus;

namespace {

// No request leaves these tests: the client points at a port nobody listens on.
std::unique_ptr<zelvor::backend::BackendClient> offlineClient()
{
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    return std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{nowhere, "key", nowhere}, zelvor::backend::BackendClientOptions{},
        nullptr, std::make_shared<SystemClock>());
}

class PushNotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        // The defaults file lives in the fixture's temporary directory, so a token stored by one
        // test is never seen by another.
        defaults = std::make_unique<zelvor::settings::UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        client = offlineClient();
        repo = std::make_unique<DeviceTokenRepository>(*client);
        makeService();
    }

    // Resetting first destroys the old service before the new one is built, so two services never
    // coexist over the shared center and registrar. The connections use the service as their
    // context, so they go away with it.
    void makeService()
    {
        service.reset();
        service = std::make_unique<PushNotificationService>(center, registrar, *repo, *defaults,
                                                            [this] { return signedInUser; });
        QObject::connect(service.get(), &PushNotificationService::pendingMacActivationChanged, service.get(),
                         [this](const std::optional<MacNotificationActivation> &a) { published.append(a); });
        QObject::connect(service.get(), &PushNotificationService::applicationActivationRequested, service.get(),
                         [this] { ++frontRequests; });
    }

    // Every payload carries the recipient as lower-case text plus exactly one routing key with its
    // value.
    QVariantMap payload(const QUuid &recipient, const char *key, const QVariant &value) const
    {
        return {{QStringLiteral("recipientUserId"), UuidText::lower(recipient)}, {QString::fromLatin1(key), value}};
    }

    QVariantMap taskPayload(const QUuid &recipient) const
    {
        return payload(recipient, "taskId", UuidText::lower(task));
    }

    QTemporaryDir dir;
    std::unique_ptr<zelvor::settings::UserDefaults> defaults;
    std::unique_ptr<zelvor::backend::BackendClient> client;
    std::unique_ptr<DeviceTokenRepository> repo;
    RecordingNotificationCenter center;
    RecordingRegistrar registrar;
    std::unique_ptr<PushNotificationService> service;
    std::optional<QUuid> signedInUser;
    QList<std::optional<MacNotificationActivation>> published;
    int frontRequests = 0;
    const QUuid userA = QUuid::createUuid();
    const QUuid userB = QUuid::createUuid();
    const QUuid task = QUuid::createUuid();
};

} // namespace

TEST_F(PushNotificationServiceTest, StoredTokenIsAcceptedOnlyWhenItIsEvenLengthHexadecimalOfSaneSize)
{
    const QString valid64 = QString(64, u'a');
    // Accepted lengths run from 32 to 512 inclusive: 31 and 513 are rejected while 32 and 512
    // pass. An odd length of 63 fails, as does a trailing g. Upper-case hex is accepted and
    // returned lower-cased.
    const struct {
        std::optional<QString> stored;
        std::optional<QString> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QString(31, u'a'), std::nullopt},
        {QString(32, u'a'), QString(32, u'a')},
        {QString(512, u'b'), QString(512, u'b')},
        {QString(513, u'b'), std::nullopt},
        {QString(63, u'a'), std::nullopt},
        {QString(63, u'a') + u'g', std::nullopt},
        {QStringLiteral("ABCDEF") + QString(58, u'0'), QStringLiteral("abcdef") + QString(58, u'0')},
        {valid64, valid64},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PushNotificationService::acceptedStoredToken(c.stored), c.expected)
            << (c.stored ? c.stored->left(20).toStdString() : "none");
    }

    // The same check runs when the service is created, so the stored value must be written before
    // makeService for it to be loaded.
    defaults->setString(QString::fromLatin1(PushNotificationService::deviceTokenKey),
                        QStringLiteral("ABCDEF") + QString(58, u'0'));
    makeService();
    EXPECT_EQ(service->deviceToken(), QStringLiteral("abcdef") + QString(58, u'0')) << "loaded lowercased at creation";
}

TEST_F(PushNotificationServiceTest, TokenCallbackWhileSignedOutIsForgottenAndWhileSignedInIsKept)
{
    LogCapture logs;
    const QString key = QString::fromLatin1(PushNotificationService::deviceTokenKey);
    defaults->setString(key, QString(64, u'c'));
    // Thirty-two bytes hex-encode to 64 characters, the size that both the later assertion and the
    // log line expect.
    const QByteArray token(32, '\x1f');

    // With nobody signed in, the new token is dropped and the previously stored one is erased as
    // well.
    service->handleDeviceToken(token);
    EXPECT_FALSE(service->deviceToken());
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_TRUE(logs.contains(QStringLiteral("Ignored APNs token while no account was signed in")));

    signedInUser = userA;
    service->handleDeviceToken(token);
    EXPECT_EQ(service->deviceToken(), QString::fromLatin1(token.toHex()));
    EXPECT_EQ(service->deviceToken()->size(), 64);
    EXPECT_EQ(defaults->string(key), service->deviceToken());
    EXPECT_TRUE(logs.contains(QStringLiteral("APNs token received (64 chars)")));
}

TEST_F(PushNotificationServiceTest, AuthorizationRequestFollowsTheCurrentStatus)
{
    // When denied, the center is never asked for authorization again, and the denied status is
    // returned unchanged.
    center.status = NotificationAuthorizationStatus::denied;
    EXPECT_EQ(blockingWait(service->requestAuthorization()), NotificationAuthorizationStatus::denied);
    EXPECT_EQ(center.authorizationRequests, 0);

    center.status = NotificationAuthorizationStatus::authorized;
    EXPECT_EQ(blockingWait(service->requestAuthorization()), NotificationAuthorizationStatus::authorized);
    // Becoming authorized registers with the registrar only while an account is signed in, so the
    // count goes from 0 to 1 only after userA is set.
    EXPECT_EQ(registrar.registrations, 0) << "nobody is signed in";
    signedInUser = userA;
    blockingWait(service->requestAuthorization());
    EXPECT_EQ(registrar.registrations, 1);

    center.status = NotificationAuthorizationStatus::notDetermined;
    // A failing request logs the center's error, returns notDetermined and does not register, so
    // the count stays at 1.
    center.failRequest = true;
    LogCapture logs;
    EXPECT_EQ(blockingWait(service->requestAuthorization()), NotificationAuthorizationStatus::notDetermined);
    EXPECT_TRUE(logs.contains(QStringLiteral("Authorization request failed: The desktop refused the request.")));
    EXPECT_EQ(registrar.registrations, 1);

    center.failRequest = false;
    EXPECT_EQ(blockingWait(service->requestAuthorization()), NotificationAuthorizationStatus::authorized);
    EXPECT_EQ(registrar.registrations, 2);
}

TEST_F(PushNotificationServiceTest, SignedOutUnregistersAndForgetsTheToken)
{
    const QString key = QString::fromLatin1(PushNotificationService::deviceTokenKey);
    signedInUser = userA;
    service->handleDeviceToken(QByteArray(32, '\x02'));
    ASSERT_TRUE(defaults->contains(key));
    signedInUser.reset();
    // Signing out unregisters once, clears the token from memory and from defaults, and suspends
    // claims in the service's mutation coordinator.
    blockingWait(service->handleSignedOut());
    EXPECT_EQ(registrar.unregistrations, 1);
    EXPECT_FALSE(service->deviceToken());
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_TRUE(service->mutations().claimsSuspended());
}

TEST_F(PushNotificationServiceTest, ForegroundNotificationIsShownOnlyForTheSignedInAccount)
{
    using namespace zelvor::desktop;
    EXPECT_EQ(service->foregroundPresentationOptions(taskPayload(userA)), presentNone);
    signedInUser = userA;
    // The signed-in recipient gets this exact combination of options. Another recipient, no
    // recipient or no one signed in all get presentNone.
    EXPECT_EQ(service->foregroundPresentationOptions(taskPayload(userA)), 26);
    EXPECT_EQ(service->foregroundPresentationOptions(taskPayload(userB)), presentNone)
        << "another account's notification stays hidden";
    EXPECT_EQ(service->foregroundPresentationOptions({}), presentNone);

    // Only the notification for the signed-in account reaches the center; B's is dropped.
    blockingWait(service->presentNotification({QStringLiteral("For B"), {}, taskPayload(userB)}));
    blockingWait(service->presentNotification({QStringLiteral("For A"), {}, taskPayload(userA)}));
    ASSERT_EQ(center.shown.size(), 1);
    EXPECT_EQ(center.shown[0].title, QStringLiteral("For A"));
}

TEST_F(PushNotificationServiceTest, ForegroundNotificationWhileSignedOutWaitsForItsRecipient)
{
    // While signed out, both notifications are held back rather than shown.
    blockingWait(service->presentNotification({QStringLiteral("For A"), {}, taskPayload(userA)}));
    blockingWait(service->presentNotification({QStringLiteral("For B"), {}, taskPayload(userB)}));
    EXPECT_TRUE(center.shown.isEmpty());
    signedInUser = userA;
    // Signing in as A shows only A's notification, and a second sign-in for the same account does
    // not show it again.
    blockingWait(service->handleSignedIn(userA));
    ASSERT_EQ(center.shown.size(), 1);
    EXPECT_EQ(center.shown[0].title, QStringLiteral("For A"));
    blockingWait(service->handleSignedIn(userA));
    EXPECT_EQ(center.shown.size(), 1) << "shown once";
}

TEST_F(PushNotificationServiceTest, ClickForTheSignedInAccountIsQueuedPublishedAndBringsTheAppForward)
{
    LogCapture logs;
    signedInUser = userA;
    QVariantMap info = taskPayload(userA);
    // An upper-case recipient still matches the signed-in id, because it is compared as a UUID,
    // not as text.
    info[QStringLiteral("recipientUserId")] = UuidText::upper(userA);
    center.click(info);
    QCoreApplication::processEvents();
    ASSERT_EQ(service->queuedMacActivations().size(), 1);
    const auto &activation = *service->pendingMacActivation();
    EXPECT_EQ(activation.recipientUserId, userA);
    EXPECT_EQ(activation.taskId, task);
    EXPECT_FALSE(activation.projectId);
    // Each queued activation gets its own non-null id, which claim, acknowledge and release use to
    // address the head of the queue.
    EXPECT_FALSE(activation.id.isNull());
    EXPECT_EQ(frontRequests, 1);
    EXPECT_EQ(published.size(), 1);
    EXPECT_TRUE(logs.contains(QStringLiteral("Queued macOS notification activation for its recipient account")));
}

TEST_F(PushNotificationServiceTest, ClicksThatAreNotUsableQueueNothing)
{
    LogCapture logs;
    signedInUser = userA;
    // A missing recipient and an unparsable one log the same line, so its count goes from 1 to 2.
    service->handleNotificationActivation({{QStringLiteral("taskId"), UuidText::lower(task)}});
    EXPECT_EQ(logs.count(QStringLiteral("Ignored notification activation without a recipient user id")), 1);
    QVariantMap bad = taskPayload(userA);
    bad[QStringLiteral("recipientUserId")] = QStringLiteral("not-a-uuid");
    service->handleNotificationActivation(bad);
    EXPECT_EQ(logs.count(QStringLiteral("Ignored notification activation without a recipient user id")), 2);

    service->handleNotificationActivation(taskPayload(userB));
    EXPECT_TRUE(logs.contains(QStringLiteral("Ignored notification activation for a different signed in account")));

    logs.clear();
    // A payload whose only key is occurrenceStart has no project, task or calendar item. It queues
    // nothing, asks for no front request and logs nothing.
    service->handleNotificationActivation(payload(userA, "occurrenceStart", QStringLiteral("2025-03-04T09:30:00Z")));
    EXPECT_TRUE(logs.lines().isEmpty()) << "no project, task or calendar item: dropped silently";
    EXPECT_TRUE(service->queuedMacActivations().isEmpty());
    EXPECT_EQ(frontRequests, 0);
}

TEST_F(PushNotificationServiceTest, ClickWhileSignedOutWaitsForItsRecipient)
{
    // While signed out, a click is queued without checking its recipient against an account.
    service->handleNotificationActivation(taskPayload(userA));
    ASSERT_EQ(service->queuedMacActivations().size(), 1);
    signedInUser = userA;
    blockingWait(service->handleSignedIn(userA));
    EXPECT_TRUE(service->pendingMacActivation()) << "kept for its recipient";

    signedInUser = userB;
    // Signing in as a different account discards the activation that was queued for A.
    blockingWait(service->handleSignedIn(userB));
    EXPECT_TRUE(service->queuedMacActivations().isEmpty());
    EXPECT_FALSE(service->pendingMacActivation());
}

TEST_F(PushNotificationServiceTest, OccurrenceStartReadsInternetDateTimesOnly)
{
    // Only full date-times with a Z or a numeric offset parse, into UTC microseconds. The +01:00
    // value is 3600 seconds below the Z value and the -02:30 value 9000 seconds above it.
    // Fractions are kept to the microsecond. A bare date, a date-time without an offset, an
    // integer and an empty variant all yield nothing.
    const struct {
        QVariant value;
        std::optional<qint64> micros;
    } cases[] = {
        {QStringLiteral("2025-03-04T09:30:00.250Z"), 1741080600'250000LL},
        {QStringLiteral("2025-03-04T09:30:00+01:00"), 1741077000'000000LL},
        {QStringLiteral("2025-03-04T09:30:00.123456-02:30"), 1741089600'123456LL},
        {QStringLiteral("2025-03-04"), std::nullopt},
        {QStringLiteral("2025-03-04T09:30:00"), std::nullopt},
        {QVariant(42), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto parsed = NotificationPayload::parseOccurrenceStart(c.value);
        ASSERT_EQ(parsed.has_value(), c.micros.has_value()) << c.value.toString().toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->micros(), *c.micros) << c.value.toString().toStdString();
        }
    }
    // Either a QUuid variant or its text in any case parses to the same UUID; an integer yields
    // nothing.
    EXPECT_EQ(NotificationPayload::parseActivationUUID(QVariant::fromValue(task)), task);
    EXPECT_EQ(NotificationPayload::parseActivationUUID(UuidText::upper(task)), task);
    EXPECT_FALSE(NotificationPayload::parseActivationUUID(QVariant(7)));

    signedInUser = userA;
    QVariantMap info = payload(userA, "calendarItemId", UuidText::lower(task));
    info[QStringLiteral("occurrenceStart")] = QStringLiteral("2025-03-04");
    // The calendar item makes the click routable, and the malformed occurrenceStart is simply left
    // unset on the queued activation.
    service->handleNotificationActivation(info);
    ASSERT_TRUE(service->pendingMacActivation()) << "a bad occurrence start never rejects the click";
    EXPECT_FALSE(service->pendingMacActivation()->occurrenceStart);
}

TEST_F(PushNotificationServiceTest, HeadIsClaimedAcknowledgedOrReleasedOnlyByItsRecipient)
{
    signedInUser = userA;
    service->handleNotificationActivation(taskPayload(userA));
    service->handleNotificationActivation(payload(userA, "projectId", UuidText::lower(task)));
    const QUuid first = service->pendingMacActivation()->id;
    const QUuid second = service->queuedMacActivations().at(1).id;
    EXPECT_EQ(published.size(), 2) << "the head is published again on every enqueue";
    EXPECT_EQ(published.last()->id, first);

    // Acknowledging requires a prior claim. Claiming requires the head's id and the recipient who
    // is currently signed in, and a repeated claim by that recipient succeeds.
    EXPECT_FALSE(service->acknowledgeMacActivation(first, userA)) << "not claimed yet";
    EXPECT_FALSE(service->claimMacActivation(second, userA)) << "not the head";
    EXPECT_FALSE(service->claimMacActivation(first, userB));
    ASSERT_TRUE(service->claimMacActivation(first, userA));
    ASSERT_TRUE(service->claimMacActivation(first, userA)) << "claiming the head again succeeds";

    // A release with a non-head id or the wrong user is ignored. The matching release puts the
    // head back to unclaimed, so it can be claimed once more.
    service->releaseMacActivation(second, userA);
    service->releaseMacActivation(first, userB);
    EXPECT_FALSE(service->claimMacActivation(QUuid::createUuid(), userA));
    service->releaseMacActivation(first, userA);
    EXPECT_EQ(service->pendingMacActivation()->id, first) << "released: still the head";
    ASSERT_TRUE(service->claimMacActivation(first, userA));

    // Acknowledging removes the head, making second the new head. Repeating it still returns true
    // without removing second.
    EXPECT_TRUE(service->acknowledgeMacActivation(first, userA));
    EXPECT_EQ(service->pendingMacActivation()->id, second);
    EXPECT_TRUE(service->acknowledgeMacActivation(first, userA)) << "a repeated acknowledgement is harmless";
    EXPECT_EQ(service->queuedMacActivations().size(), 1);

    signedInUser = userB;
    // Once the signed-in account changes, even the right recipient's id cannot claim, because
    // claims are checked against the current account.
    EXPECT_FALSE(service->claimMacActivation(second, userA)) << "only for the signed-in account";
}

TEST_F(PushNotificationServiceTest, ClaimQueuedBeforeASignOutIsNeitherSentNorLogged)
{
    QSignalSpy claims(service.get(), &PushNotificationService::claimFinished);
    signedInUser = userA;
    blockingWait(service->handleSignedIn(userA));
    LogCapture logs;
    // The token callback queues a claim behind the sign-in's activation. The sign-out that follows
    // releases the token and makes that claim's ticket stale before its turn.
    service->handleDeviceToken(QByteArray(32, '\x07'));
    signedInUser.reset();
    blockingWait(service->handleSignedOut());
    ASSERT_TRUE(claims.wait(2000));
    EXPECT_FALSE(claims[0][0].toBool()) << "its ticket went stale before its turn";
    // No log line may mention the device token, because the stale claim never ran its request.
    for (const QString &line : logs.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("device token"))) << line.toStdString();
}

namespace {

// Claims take their turn from the event loop: one turn later, a claim queued before now has run.
void letQueuedClaimsRun()
{
    // blockingWait spins the event loop until the zero-delay sleep resumes, one turn later.
    blockingWait(QCoro::sleepFor(std::chrono::milliseconds(0)));
}

} // namespace

// While the launch holds network work back for its first frame, a sign-in takes the account at
// once but claims the stored token and registers this installation only when the hold is
// released; given up (the application quit first), it does neither.
TEST_F(PushNotificationServiceTest, HeldSignInClaimsAndRegistersOnlyOnceReleased)
{
    const struct {
        const char *name;
        bool released;
    } cases[] = {{"released", true}, {"given up", false}};
    // One WorkHold serves both cases. Each case stores a token, rebuilds the service, attaches the
    // hold and takes it again before signing in.
    zelvor::async::WorkHold hold;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        defaults->setString(QString::fromLatin1(PushNotificationService::deviceTokenKey), QString(64, u'd'));
        makeService();
        service->setSignInHold(&hold);
        hold.hold();
        center.status = NotificationAuthorizationStatus::authorized;
        registrar.registrations = 0;
        signedInUser = userA;
        QSignalSpy claims(service.get(), &PushNotificationService::claimFinished);

        // runToEnd inside a started SharedTask lets the sign-in run without being awaited, so the
        // test can inspect state while it is parked on the hold.
        const auto signIn =
            zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(service->handleSignedIn(userA)));
        letQueuedClaimsRun();
        EXPECT_EQ(service->routingAccountId(), userA) << "the account is taken at once";
        EXPECT_FALSE(service->mutations().claimsSuspended());
        EXPECT_TRUE(claims.isEmpty()) << "claimed before the hold ended";
        EXPECT_EQ(registrar.registrations, 0);
        EXPECT_FALSE(signIn.isFinished());

        // Releasing lets the sign-in go on to register and claim. Giving up ends it having done
        // neither.
        c.released ? hold.release() : hold.giveUp();
        blockingWait(signIn.result());
        EXPECT_EQ(registrar.registrations, c.released ? 1 : 0);
        if (c.released) {
            // The claim may already have finished while blockingWait spun the loop, so the spy is
            // checked before waiting on it.
            ASSERT_TRUE(!claims.isEmpty() || claims.wait(2000));
            EXPECT_TRUE(claims[0][0].toBool()) << "the claim ran";
        } else {
            letQueuedClaimsRun();
            EXPECT_TRUE(claims.isEmpty());
        }
    }
    // Detaching the hold keeps the service from pointing at the local WorkHold after this function
    // returns.
    service->setSignInHold(nullptr);
}

// A sign-out began while the sign-in waited: its release made the sign-in's claim stale, so the
// hold's end claims nothing.
TEST_F(PushNotificationServiceTest, ReleaseWhileTheSignInIsHeldLeavesNothingToClaim)
{
    // A stored token gives the held sign-in something to claim once it resumes.
    defaults->setString(QString::fromLatin1(PushNotificationService::deviceTokenKey), QString(64, u'e'));
    makeService();
    zelvor::async::WorkHold hold;
    hold.hold();
    service->setSignInHold(&hold);
    signedInUser = userA;
    QSignalSpy claims(service.get(), &PushNotificationService::claimFinished);
    const auto signIn = zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(service->handleSignedIn(userA)));

    try {
        blockingWait(service->releaseDeviceToken(userA));
    } catch (...) {
        // Nobody answers here: the release fails, having suspended the claims all the same.
    }
    // The release has already made the sign-in's ticket stale. Letting the sign-in continue now
    // produces no claimFinished at all, and claims remain suspended.
    hold.release();
    blockingWait(signIn.result());
    letQueuedClaimsRun();
    EXPECT_TRUE(service->mutations().claimsSuspended());
    EXPECT_TRUE(claims.isEmpty());
    // Detaching the hold keeps the service from pointing at the local WorkHold after this test
    // returns.
    service->setSignInHold(nullptr);
}
