/*
 * Tests how MacApplicationDelegate's launch and activation handlers drive push registration,
 * update probes and a day check through the services handed to it. The fakes count what they are
 * asked. A WorkHold shared with the delegate decides when network work may start. The tests pump
 * the event loop because the refreshes run as coroutines.
 */
#include "app/MacApplicationDelegate.h"
#include "app/MacAppUpdateChecker.h"
#include "app/MacPushRegistration.h"
#include "platform/async/WorkHold.h"
#include "platform/foundation/ManualClock.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/Updater.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FakePushRegistration final : public MacPushRegistration {
public:
    // Completes at once, so a refresh takes no time and only its count shows it ran.
    QCoro::Task<> refreshAuthorizationStatus() override
    {
        ++refreshes;
        co_return;
    }
    // Reports whatever `status` a test sets, one of MacPushRegistration's constants.
    int authorizationStatus() const override { return status; }
    void registerForRemoteNotificationsIfSignedIn() override { ++registrations; }

    int status = notDetermined;
    int refreshes = 0;
    int registrations = 0;
};

// An updater that is running and has never checked, so every activation probes.
class ProbeCountingUpdater final : public zelvor::update::Updater {
public:
    void setDelegate(zelvor::update::UpdaterDelegate *) override { }
    bool startUpdater(QString *) override { return true; }
    bool automaticallyChecksForUpdates() const override { return true; }
    bool sessionInProgress() const override { return false; }
    std::optional<Timestamp> lastUpdateCheckDate() const override { return std::nullopt; }
    void checkForUpdatesInBackground() override { }
    void checkForUpdateInformation() override { ++probes; }
    void checkForUpdates() override { }
    int probes = 0;
};

class MacApplicationDelegateTest : public ::testing::Test {
protected:
    // Builds the delegate's services from the fixture, in the order the aggregate declares them;
    // the last two lambdas report `entryRegistered` and count day checks.
    MacApplicationDelegate::Services services()
    {
        return {push,
                checker,
                networkHold,
                std::make_shared<ManualClock>(Timestamp::fromSeconds(1'800'000'000)),
                [this] { return entryRegistered; },
                [this] { ++dayChecks; }};
    }

    FakePushRegistration push;
    ProbeCountingUpdater updater;
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    // Declared after `updater` and `defaults`, which it takes by reference and so needs
    // constructed first.
    MacAppUpdateChecker checker{updater, defaults, QStringLiteral("1.0"), {}};
    zelvor::async::WorkHold networkHold;
    bool entryRegistered = true;
    int dayChecks = 0;
};

TEST_F(MacApplicationDelegateTest, LaunchRegistersTheEntryAndRegistersPushOnlyWhenAllowed)
{
    struct Case {
        int status;
        bool registers;
    };
    for (const Case &each : {Case{MacPushRegistration::notDetermined, false}, Case{MacPushRegistration::denied, false},
                             Case{MacPushRegistration::authorized, true}, Case{MacPushRegistration::provisional, true},
                             Case{MacPushRegistration::ephemeral, true}}) {
        // Resets the counters between cases, so each one starts from zero refreshes and
        // registrations.
        push = {};
        push.status = each.status;
        LogCapture log(QStringLiteral(".UI"));
        MacApplicationDelegate delegate(services());
        delegate.applicationDidFinishLaunching();
        ASSERT_TRUE(zelvor::testing::waitUntil([this] { return push.refreshes == 1; }));
        // Waiting on the refresh alone is not enough: registration follows it, so a short run of
        // events lets a coming registration arrive.
        zelvor::testing::processEventsFor(10);
        // notDetermined and denied leave push unregistered; authorized, provisional and ephemeral
        // register once.
        EXPECT_EQ(push.registrations, each.registers ? 1 : 0) << each.status;
        EXPECT_TRUE(log.contains(QStringLiteral("macOS Add to Zelvor Service registered")));
    }
}

TEST_F(MacApplicationDelegateTest, EveryActivationProbesForUpdatesAndRefreshesPush)
{
    // The checker probes only once its updater is running, and this updater has never checked, so
    // one activation gives one probe.
    checker.start();
    push.status = MacPushRegistration::authorized;
    MacApplicationDelegate delegate(services());
    delegate.applicationDidBecomeActive();
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return push.registrations == 1; }));
    EXPECT_EQ(updater.probes, 1);
    EXPECT_EQ(dayChecks, 1);
}

// While the launch holds network work back for its first frame, the launch's and the
// activation's refreshes ask nothing of the push service; the release lets both go, and a quit
// meanwhile (the hold given up) leaves them unstarted.
TEST_F(MacApplicationDelegateTest, RefreshesWaitWhileNetworkWorkIsHeld)
{
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "given up" : "released");
        push = {};
        push.status = MacPushRegistration::authorized;
        MacApplicationDelegate delegate(services());
        // Held before the launch and activation, so both refreshes queue behind the hold.
        networkHold.hold();
        delegate.applicationDidFinishLaunching();
        delegate.applicationDidBecomeActive();
        zelvor::testing::processEventsFor(10);
        EXPECT_EQ(push.refreshes, 0);
        if (givenUp) {
            // Giving up the hold drops the queued refreshes rather than running them.
            networkHold.giveUp();
            zelvor::testing::processEventsFor(10);
            EXPECT_EQ(push.refreshes, 0);
            EXPECT_EQ(push.registrations, 0);
            continue;
        }
        networkHold.release();
        // Release lets both queued refreshes run, one for launch and one for activation, each
        // registering because the status is authorized.
        ASSERT_TRUE(zelvor::testing::waitUntil([this] { return push.registrations == 2; }));
        EXPECT_EQ(push.refreshes, 2);
    }
}

} // namespace
