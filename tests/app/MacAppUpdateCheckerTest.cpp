/*
 * Tests update checking at three levels: MacAppUpdateChecker against a scripted FakeUpdater, the
 * static version and feed rules of UpdateFeed, and a real FeedUpdater fetching a signed feed from
 * a LoopbackFeedServer on this computer. The checker starts its updater and probes for information
 * on activation. It turns the updater's delegate callbacks into an indicator, a popover and a
 * status. In the FeedUpdater tests, the feed override in the defaults points the updater at the
 * loopback server, and each probe runs on the event loop until the checker reports its end.
 */
#include "Ed25519KeyPair.h"
#include "LoopbackFeedServer.h"

#include "app/MacAppUpdateChecker.h"
#include "platform/foundation/ManualClock.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/FeedUpdater.h"
#include "platform/update/UpdateFeed.h"
#include "platform/update/Updater.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

using zelvor::update::FeedUpdater;
using zelvor::update::UpdateFeed;
using zelvor::update::UpdateItem;

namespace {

// Builds an RSS 2.0 feed with one item per version, each linking to a download page named after
// it. The versions go in unescaped, so malformed ones reach the parser as written.
QByteArray feedOf(const QStringList &versions)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Zelvor</title>";
    for (const QString &version : versions)
        xml += "<item><title>Zelvor " + version.toUtf8() + "</title><version>" + version.toUtf8()
            + "</version><link>https://zelvor.example/download/" + version.toUtf8() + "</link></item>";
    return xml + "</channel></rss>";
}

// The updater the checker drives, with every answer set by the test.
class FakeUpdater final : public zelvor::update::Updater {
public:
    void setDelegate(zelvor::update::UpdaterDelegate *delegate) override { this->delegate = delegate; }
    // Counts every start; when `startFails` is set, it reports the error "no feed" through
    // `error`.
    bool startUpdater(QString *error) override
    {
        ++starts;
        if (!startFails)
            return true;
        *error = QStringLiteral("no feed");
        return false;
    }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    bool sessionInProgress() const override { return inSession; }
    // An empty `lastCheck` stands for an updater that has never checked.
    std::optional<Timestamp> lastUpdateCheckDate() const override { return lastCheck; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    void checkForUpdateInformation() override { ++informationChecks; }
    void checkForUpdates() override { ++userChecks; }

    zelvor::update::UpdaterDelegate *delegate = nullptr;
    bool startFails = false;
    bool automatic = true;
    bool inSession = false;
    std::optional<Timestamp> lastCheck;
    int starts = 0;
    int backgroundChecks = 0;
    int informationChecks = 0;
    int userChecks = 0;
};

class MacAppUpdateCheckerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    FakeUpdater updater;
    QList<QUrl> opened;
    MacAppUpdateChecker checker{updater, defaults, QStringLiteral("2.3"),
                                [this](const QUrl &url) { opened.append(url); }};
    // A fixed moment passed to probeOnActivation, against which `lastCheck` is set in seconds.
    const Timestamp now = Timestamp::fromSeconds(1'800'000'000);
};

TEST_F(MacAppUpdateCheckerTest, StartsOnceAndChecksInTheBackground)
{
    checker.start();
    checker.start();
    // The second start is ignored: one start of the updater and one background check.
    EXPECT_EQ(updater.starts, 1);
    EXPECT_EQ(updater.backgroundChecks, 1);
    EXPECT_TRUE(checker.isUpdaterRunning());
}

TEST_F(MacAppUpdateCheckerTest, AFailedStartIsLoggedOnceAndNeverProbes)
{
    updater.startFails = true;
    LogCapture log(QStringLiteral(".UI"));
    checker.start();
    checker.start();
    EXPECT_EQ(updater.starts, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("updater failed to start: no feed")));
    // With the updater not running, an activation never asks for update information.
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 0);
}

TEST_F(MacAppUpdateCheckerTest, ProbesAtMostOncePerFourHoursAndNeverTwiceAtOnce)
{
    checker.start();
    // 4 * 3600 - 60 = 14340 seconds, one minute short of four hours, so no probe. At exactly 14400
    // seconds the next call probes, so the limit is inclusive.
    updater.lastCheck = now.addSeconds(-(4 * 3600 - 60));
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 0) << "3 h 59 min after the last check";
    updater.lastCheck = now.addSeconds(-4 * 3600);
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 1);
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 1) << "the first probe has not finished";

    // A background cycle ending does not clear the in-flight probe, while an information cycle
    // that ends with an error does.
    checker.didFinishUpdateCycle(zelvor::update::UpdaterDelegate::CheckKind::background, std::nullopt);
    EXPECT_TRUE(checker.isActivationProbeInFlight()) << "only the information check ends a probe";
    checker.didFinishUpdateCycle(zelvor::update::UpdaterDelegate::CheckKind::information, QStringLiteral("offline"));
    updater.lastCheck.reset();
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 2) << "a failed cycle frees the probe; no last check probes";

    // With the probe ended, an updater in a session and then one with automatic checks off are
    // each refused, leaving the count at 2.
    checker.didFinishUpdateCycle(zelvor::update::UpdaterDelegate::CheckKind::information, std::nullopt);
    updater.inSession = true;
    checker.probeOnActivation(now);
    updater.inSession = false;
    updater.automatic = false;
    checker.probeOnActivation(now);
    EXPECT_EQ(updater.informationChecks, 2);
}

TEST_F(MacAppUpdateCheckerTest, FoundUpdateDrivesTheIndicatorAndInstallOpensItsPage)
{
    checker.didFindValidUpdate(UpdateItem{QStringLiteral("2.4"), QUrl(QStringLiteral("https://zelvor.example/2.4"))});
    // The label and popover name the found version; the popover also names the installed "2.3"
    // given to the checker.
    EXPECT_EQ(checker.indicatorLabel(), QStringLiteral("Zelvor 2.4 is available"));
    EXPECT_EQ(checker.popoverText(), QStringLiteral("Zelvor 2.4 is ready. You have 2.3."));
    checker.setPopoverPresented(true);
    // Installing closes the popover and hands the update's link to the open callback.
    checker.installUpdate();
    EXPECT_FALSE(checker.isPopoverPresented());
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://zelvor.example/2.4"))});

    LogCapture log(QStringLiteral(".UI"));
    checker.didAbortWithError(QStringLiteral("offline"));
    EXPECT_TRUE(checker.isUpdateAvailable()) << "an aborted check keeps the last known state";
    EXPECT_TRUE(log.contains(QStringLiteral("update check aborted: offline")));
    checker.setPopoverPresented(true);
    // Only an explicit no-update result clears the indicator, and it takes a presented popover
    // down with it.
    checker.didNotFindUpdate();
    EXPECT_FALSE(checker.isUpdateAvailable());
    EXPECT_FALSE(checker.isPopoverPresented()) << "the popover goes with the indicator";
}

TEST_F(MacAppUpdateCheckerTest, FeedOverrideIsHonouredOnlyOnThisComputer)
{
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("http://localhost:8089/feed.xml"), true},
        {QStringLiteral("http://127.0.0.1/feed.xml"), true},
        {QStringLiteral("http://[::1]:9000/feed.xml"), true},
        {QStringLiteral("https://updates.example.com/feed.xml"), false},
        {QStringLiteral("http://127.0.0.1.example.com/feed.xml"), false},
        {QStringLiteral("not a url"), false},
    };
    for (const auto &[stored, honoured] : cases) {
        // Reusing one checker shows feedURLOverride reads the stored value on every call.
        defaults.setString(QString::fromLatin1(MacAppUpdateChecker::feedOverrideKey), stored);
        EXPECT_EQ(checker.feedURLOverride().has_value(), honoured) << stored.toStdString();
    }
}

TEST(UpdateFeedTest, NewestStrictlyNewerHttpsRelease)
{
    const QList<UpdateItem> items{
        {QStringLiteral("2.10"), QUrl(QStringLiteral("https://zelvor.example/2.10"))},
        {QStringLiteral("2.9"), QUrl(QStringLiteral("https://zelvor.example/2.9"))},
        {QStringLiteral("3.0"), QUrl(QStringLiteral("http://zelvor.example/3.0"))},
    };
    // 2.10 beats 2.9 by number, not text; 3.0 is newer still but served over HTTP, so it is
    // skipped.
    EXPECT_EQ(UpdateFeed::newestUpdate(items, QStringLiteral("2.3"))->displayVersion, QStringLiteral("2.10"));
    EXPECT_FALSE(UpdateFeed::newestUpdate(items, QStringLiteral("2.10"))) << "an equal version is not newer";
    // Missing trailing parts count as zero, so 2.4 equals 2.4.0.
    EXPECT_EQ(UpdateFeed::compareVersions(QStringLiteral("2.4"), QStringLiteral("2.4.0")), 0);
    // A document that is not an RSS feed throws rather than giving an empty list.
    EXPECT_THROW(UpdateFeed::parse("<html/>"), std::runtime_error);
    EXPECT_EQ(UpdateFeed::parse(feedOf({QStringLiteral("1.0"), QStringLiteral("1.1")})).size(), 2);
}

TEST(UpdateFeedTest, VersionsCompareByTheirNumbersWithPreReleasesBelowTheirRelease)
{
    // Each row must compare as older < newer in both directions. Pre-release suffixes rank below
    // their release, and alpha ranks below beta. Digits inside a suffix compare as numbers (beta2
    // < beta10), and an extra part ranks above a pre-release without it.
    const struct {
        const char *older;
        const char *newer;
    } ordered[] = {
        {"2.3", "2.4-beta"},       {"2.4-beta", "2.4"},
        {"2.4-alpha", "2.4-beta"}, {"2.4-beta2", "2.4-beta10"},
        {"2.4-beta", "2.4.1"},     {"2.4rc1", "2.4"},
        {"2.9", "2.10"},           {"2.4-beta", "2.4-beta.1"},
        {"1.9", "10.0"},           {"99999999999999999999.0", "100000000000000000000.0"},
    };
    // The last pair has twenty-digit parts, larger than any 64-bit unsigned integer (about
    // 1.8e19), so the comparison has to order digit strings without overflowing.
    for (const auto &[older, newer] : ordered) {
        EXPECT_LT(UpdateFeed::compareVersions(QString::fromLatin1(older), QString::fromLatin1(newer)), 0)
            << older << " < " << newer;
        EXPECT_GT(UpdateFeed::compareVersions(QString::fromLatin1(newer), QString::fromLatin1(older)), 0)
            << newer << " > " << older;
    }
    // Suffixes compare without regard to case, and a leading zero does not change a part: 2.04
    // equals 2.4.0.
    EXPECT_EQ(UpdateFeed::compareVersions(QStringLiteral("2.4-Beta"), QStringLiteral("2.4-beta")), 0);
    EXPECT_EQ(UpdateFeed::compareVersions(QStringLiteral("2.04"), QStringLiteral("2.4.0")), 0);

    // The cases put the length limit at 32 characters: 32 ones pass and 33 fail. Text with no
    // leading number, a space, a '+', markup or a non-ASCII letter fails too.
    const struct {
        QString version;
        bool wellFormed;
    } versions[] = {
        {QStringLiteral("2.4-beta"), true},   {QString(32, u'1'), true},
        {QString(33, u'1'), false},           {QString(), false},
        {QStringLiteral("beta"), false},      {QStringLiteral("2.4 beta"), false},
        {QStringLiteral("2.4+build"), false}, {QStringLiteral("2.4<b>"), false},
        {QStringLiteral("2.\u00e9"), false},
    };
    for (const auto &[version, wellFormed] : versions)
        EXPECT_EQ(UpdateFeed::isWellFormedVersion(version), wellFormed) << version.toStdString();

    // A feed's malformed versions are left out, never read as a number.
    const QList<UpdateItem> parsed =
        UpdateFeed::parse(feedOf({QStringLiteral("9.0 final"), QString(40, u'9'), QStringLiteral("2.4-beta")}));
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed.first().displayVersion, QStringLiteral("2.4-beta"));
    EXPECT_EQ(UpdateFeed::newestUpdate(parsed, QStringLiteral("2.3"))->displayVersion, QStringLiteral("2.4-beta"));
    EXPECT_FALSE(UpdateFeed::newestUpdate(parsed, QStringLiteral("2.4"))) << "the release is newer than its beta";
}

// The feed updater against a feed served on this computer, signed with a key made here.
class FeedUpdaterTest : public ::testing::Test {
protected:
    // Points the override at the loopback server before the start, so every check reads the test's
    // feed rather than the configured one that fails.
    void SetUp() override
    {
        defaults.setString(QString::fromLatin1(MacAppUpdateChecker::feedOverrideKey),
                           server.url(QStringLiteral("/feed.xml")));
        checker.start();
        ASSERT_TRUE(checker.isUpdaterRunning());
        // The start's background check finds nothing served yet.
        ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !updater.sessionInProgress(); }));
    }

    // Serves the feed and a signature of `signedBytes` at the ".sig" path. Bytes other than the
    // feed give a signature that does not match, and none leaves the signature path a 404.
    void serve(const QByteArray &feed, std::optional<QByteArray> signedBytes)
    {
        server.bodies.insert(QStringLiteral("/feed.xml"), feed);
        if (signedBytes)
            server.bodies.insert(QStringLiteral("/feed.xml.sig"), keys.signatureBase64(*signedBytes));
    }

    // Runs one information check (an activation probe) to its end.
    void probe()
    {
        // A day after the clock's time is well past the four-hour spacing, so the spacing does not
        // hold the probe back.
        checker.probeOnActivation(clock->now().addSeconds(24 * 3600));
        ASSERT_TRUE(checker.isActivationProbeInFlight());
        ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !checker.isActivationProbeInFlight(); }));
    }

    static FeedUpdater::Configuration configuration(const Ed25519KeyPair &keys)
    {
        FeedUpdater::Configuration configuration;
        // Nothing listens there: a check that uses the configured feed fails at once.
        configuration.feedUrl = QUrl(QStringLiteral("https://127.0.0.1:9/feed.xml"));
        configuration.publicKeyBase64 = keys.publicKeyBase64();
        configuration.installedVersion = QStringLiteral("2.3");
        // Keeps the silent-server case short: a request with no reply is given up after half a
        // second.
        configuration.timeoutMillis = 500;
        return configuration;
    }

    // Declared before `updater` and `checker`, these members are constructed first, which the
    // initialisers of those two rely on.
    Ed25519KeyPair keys;
    LoopbackFeedServer server;
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    QNetworkAccessManager network;
    // A manual clock never advances by itself, so time-based limits depend only on what the tests
    // pass in.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Timestamp::fromSeconds(1'800'000'000));
    FeedUpdater updater{configuration(keys), network, defaults, clock};
    MacAppUpdateChecker checker{updater, defaults, QStringLiteral("2.3"), {}};
};

TEST_F(FeedUpdaterTest, SignedNewerFeedOffersTheUpdate)
{
    const QByteArray feed = feedOf({QStringLiteral("2.2"), QStringLiteral("2.4")});
    serve(feed, feed);
    probe();
    // 2.2 and 2.4 are served against installed 2.3, so 2.4 is offered and the successful check is
    // dated.
    EXPECT_EQ(checker.status(), MacAppUpdateStatus::available(QStringLiteral("2.4")));
    EXPECT_TRUE(updater.lastUpdateCheckDate().has_value());
}

TEST_F(FeedUpdaterTest, SwitchedOffAutomaticChecksLeaveOnlyTheUsersCheck)
{
    const QByteArray feed = feedOf({QStringLiteral("2.4")});
    serve(feed, feed);
    // Turning the stored switch off is seen at once by automaticallyChecksForUpdates, without
    // restarting the updater.
    defaults.setBoolean(QString::fromLatin1(FeedUpdater::automaticChecksKey), false);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    checker.probeOnActivation(clock->now().addSeconds(24 * 3600));
    EXPECT_FALSE(checker.isActivationProbeInFlight());
    EXPECT_FALSE(updater.sessionInProgress()) << "no check started on activation";

    // A later start of another checker over the same switch checks nothing in the background.
    FeedUpdater other{configuration(keys), network, defaults, clock};
    MacAppUpdateChecker otherChecker{other, defaults, QStringLiteral("2.3"), {}};
    otherChecker.start();
    ASSERT_TRUE(otherChecker.isUpdaterRunning());
    EXPECT_FALSE(other.sessionInProgress());

    // The user's own check still runs and finds the update.
    std::optional<FeedUpdater::UserCheckOutcome> outcome;
    // The user's check reports through the updater's signal, which the test captures to read the
    // found item.
    QObject::connect(&updater, &FeedUpdater::userCheckFinished,
                     [&outcome](const FeedUpdater::UserCheckOutcome &finished) { outcome = finished; });
    checker.checkForUpdates();
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->update.has_value());
    EXPECT_EQ(outcome->update->displayVersion, QStringLiteral("2.4"));

    // Switching back on lets the activation probe run again and set the status.
    defaults.setBoolean(QString::fromLatin1(FeedUpdater::automaticChecksKey), true);
    probe();
    EXPECT_EQ(checker.status(), MacAppUpdateStatus::available(QStringLiteral("2.4")));
}

TEST_F(FeedUpdaterTest, SignedOlderFeedIsUpToDate)
{
    // Seeds a stale available 9.9 that the up-to-date result must replace: neither 2.1 nor 2.3 is
    // newer than the installed 2.3.
    checker.didFindValidUpdate(UpdateItem{QStringLiteral("9.9"), {}});
    const QByteArray feed = feedOf({QStringLiteral("2.1"), QStringLiteral("2.3")});
    serve(feed, feed);
    probe();
    EXPECT_EQ(checker.status(), MacAppUpdateStatus::upToDate());
}

TEST_F(FeedUpdaterTest, UnsignedTamperedOrSilentFeedsAbortAndChangeNothing)
{
    const QByteArray feed = feedOf({QStringLiteral("2.4")});
    struct Case {
        const char *name;
        std::optional<QByteArray> signedBytes;
        bool silent;
    };
    // Unsigned leaves the signature path a 404, and tampered signs a different feed. Timeout
    // serves a valid pair but never answers the feed, hitting the 500 ms limit.
    const QList<Case> cases{
        {"unsigned", std::nullopt, false},
        {"tampered", feedOf({QStringLiteral("2.0")}), false},
        {"timeout", feed, true},
    };
    for (const Case &each : cases) {
        // Clears what the previous case served, so cases do not leak into one another.
        server.bodies.clear();
        server.silent.clear();
        serve(feed, each.signedBytes);
        if (each.silent)
            server.silent.append(QStringLiteral("/feed.xml"));
        LogCapture log(QStringLiteral(".UI"));
        probe();
        // None of the failures may offer 2.4, and each is logged as an aborted check.
        EXPECT_FALSE(checker.isUpdateAvailable()) << each.name;
        EXPECT_TRUE(log.contains(QStringLiteral("update check aborted"))) << each.name;
    }
}

TEST_F(FeedUpdaterTest, QuittingEndsACheckOnItsWayWithoutAResult)
{
    const QByteArray feed = feedOf({QStringLiteral("2.4")});
    serve(feed, feed);
    // The feed never answers, so the probe stays in session until shutdown ends it.
    server.silent.append(QStringLiteral("/feed.xml"));
    const std::optional<Timestamp> checkedBefore = updater.lastUpdateCheckDate();
    LogCapture log(QStringLiteral(".UI"));
    checker.probeOnActivation(clock->now().addSeconds(24 * 3600));
    ASSERT_TRUE(updater.sessionInProgress());

    updater.shutDown();
    ASSERT_TRUE(zelvor::testing::waitUntil([this] { return !updater.sessionInProgress(); }));
    // A check that ran into its timeout instead would be reported and dated.
    EXPECT_FALSE(log.contains(QStringLiteral("update check aborted")));
    EXPECT_EQ(updater.lastUpdateCheckDate(), checkedBefore);
    // No check starts after the shutdown.
    updater.checkForUpdateInformation();
    EXPECT_FALSE(updater.sessionInProgress());
}

TEST_F(FeedUpdaterTest, OverrideOffThisComputerIsIgnored)
{
    const QByteArray feed = feedOf({QStringLiteral("2.4")});
    serve(feed, feed);
    // An override naming a host off this computer is ignored, so the probe goes to the configured
    // feed on port 9 and fails.
    defaults.setString(QString::fromLatin1(MacAppUpdateChecker::feedOverrideKey),
                       QStringLiteral("http://updates.example.com/feed.xml"));
    LogCapture log(QStringLiteral(".UI"));
    probe();
    EXPECT_FALSE(checker.isUpdateAvailable()) << "the configured feed was used, and it cannot be reached";
    EXPECT_TRUE(log.contains(QStringLiteral("update check aborted")));
}

TEST(FeedUpdaterConfigurationTest, RefusesToStartWithoutHttpsFeedAndKey)
{
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults(folder.filePath(QStringLiteral("defaults.conf")));
    QNetworkAccessManager network;
    const Ed25519KeyPair keys;
    // Each case pairs a feed URL and a key with one requirement not met: an empty URL, an empty
    // key, a plain HTTP scheme, or a key value other than the generated public key.
    const QList<std::pair<QString, QByteArray>> cases{
        {QString(), keys.publicKeyBase64()},
        {QStringLiteral("https://zelvor.example/feed.xml"), QByteArray()},
        {QStringLiteral("http://zelvor.example/feed.xml"), keys.publicKeyBase64()},
        {QStringLiteral("https://zelvor.example/feed.xml"), QByteArray("c2hvcnQ=")},
    };
    for (const auto &[feed, key] : cases) {
        FeedUpdater updater({QUrl(feed), key, QStringLiteral("1.0"), 1000}, network, defaults,
                            std::make_shared<ManualClock>(Timestamp::fromSeconds(0)));
        QString error;
        EXPECT_FALSE(updater.startUpdater(&error)) << feed.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
