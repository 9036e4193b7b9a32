/*
 * Checks how the realtime services retry a channel subscription that can never succeed. Each test
 * builds a service on a client whose socket fails quickly in real time. The pauses between
 * subscription attempts run on a ManualTimerSource that the test advances by hand, so each new
 * attempt can be pinned to the exact millisecond its pause ends. Attempts are counted from the
 * failure lines in the captured log, and the waits in real time only give each failing join the
 * chance to log.
 */
#include "SessionTestDoubles.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace session_testing;
using State = TaskRealtimeConnectionState;

namespace {

// Default of 5 s of real time bounds each wait on a socket failure; callers wrap it in ASSERT_TRUE
// so a count that never arrives ends the test.
bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    return zelvor::testing::waitUntil(condition, ms);
}

// Lets real time pass with events processed, so an attempt fired too early has the chance to log
// before the count is checked.
void settle(int ms)
{
    zelvor::testing::processEventsFor(ms);
}

// A realtime socket that can never connect, failing each join quickly.
std::unique_ptr<zelvor::backend::BackendClient> unreachableClient()
{
    // A short join timeout, one socket retry and a 50 ms reconnect delay make each attempt fail
    // within a fraction of a second; these run on the system clock given below, not on the test's
    // manual timers.
    zelvor::backend::BackendClientOptions options;
    options.realtime.timeoutInterval = std::chrono::milliseconds(100);
    options.realtime.maxRetryAttempts = 1;
    options.realtime.reconnectDelay = std::chrono::milliseconds(50);
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    return std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{nowhere, "key", nowhere}, options, nullptr,
        std::make_shared<SystemClock>());
}

class RealtimeRetryTest : public ::testing::Test {
protected:
    // Each test gets a fresh unreachable client; the timer source and log capture are fields, so
    // they exist before the service is built and the log holds every line of the test.
    void SetUp() override
    {
        ensureQtApp();
        client = unreachableClient();
    }

    // Only the fixed start of each failure line is compared, since the error text follows it.
    int failures(const QString &prefix) const
    {
        int n = 0;
        for (const QString &line : logs.lines())
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    std::unique_ptr<zelvor::backend::BackendClient> client;
    // Shared with the service under test; nothing moves this clock but the test's advance() calls.
    std::shared_ptr<zelvor::async::ManualTimerSource> timers = std::make_shared<zelvor::async::ManualTimerSource>();
    LogCapture logs;
};

} // namespace

TEST_F(RealtimeRetryTest, FailedSubscriptionsRetryAfterDoublingPausesCappedAtEightSeconds)
{
    const QString failed = QStringLiteral("realtime subscribe failed; retrying: ");
    std::vector<State> states;
    TasksRealtimeService service(*client, timers);
    QObject::connect(&service, &TasksRealtimeService::connectionStateChanged, &service,
                     [&](State state) { states.push_back(state); });
    service.start(QUuid::createUuid());
    // The first attempt needs no timer advance, because start subscribes at once.
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 1; }));
    // The socket's own status (still trying to connect) may be written after it: the later write wins.
    EXPECT_NE(std::find(states.begin(), states.end(), State::recovering), states.end());

    int expected = 1;
    // The pauses double from 1 s and stay at 8 s once reached. For each pause the clock moves to 1
    // ms short of its end and the count must not change; the last millisecond releases exactly one
    // more attempt. Five pauses take expected from 1 to 6.
    for (const int pauseMs : {1000, 2000, 4000, 8000, 8000}) {
        timers->advance(std::chrono::milliseconds(pauseMs - 1));
        settle(150);
        EXPECT_EQ(failures(failed), expected) << "no attempt before the " << pauseMs << " ms pause has passed";
        timers->advance(std::chrono::milliseconds(1));
        ++expected;
        ASSERT_TRUE(waitFor([&] { return failures(failed) == expected; })) << "attempt after " << pauseMs << " ms";
    }

    // Stopping must cancel the pending 8 s pause: a full minute later the count is still 6.
    service.stop();
    EXPECT_EQ(service.connectionState(), State::stopped);
    timers->advance(std::chrono::milliseconds(60'000));
    settle(300);
    EXPECT_EQ(failures(failed), expected) << "a stopped service tries no more";
}

TEST_F(RealtimeRetryTest, ResumeOfAnUnsubscribedChannelTriesAtOnceAndStartsThePausesAgain)
{
    const QString failed = QStringLiteral("realtime subscribe failed; retrying: ");
    TasksRealtimeService service(*client, timers);
    const QUuid user = QUuid::createUuid();
    service.start(user);
    // After two failures the service sits in its 2 s pause.
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 1; }));
    timers->advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 2; }));
    // Waiting 2 s now; a resume makes the attempt at once.
    service.resume(user);
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 3; }));
    // Nothing at 999 ms, then the fourth attempt at 1000 ms, shows the pause after the resumed
    // attempt restarted at 1 s instead of going on to 4 s.
    timers->advance(std::chrono::milliseconds(999));
    settle(150);
    EXPECT_EQ(failures(failed), 3);
    timers->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 4; })) << "the pauses begin again at 1 s";
}

TEST_F(RealtimeRetryTest, ActivityServiceRetriesForItsUserOnly)
{
    const QString failed = QStringLiteral("macOS activity realtime subscribe failed; retrying: ");
    MacActivityRealtimeService service(*client, timers);
    service.start(QUuid::createUuid());
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 1; }));
    timers->advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 2; }));

    const QUuid other = QUuid::createUuid();
    // Starting for another user while the first user's retry is pending replaces the channel, and
    // the new topic is built from the new user.
    service.start(other);
    EXPECT_EQ(service.channel()->topic(), QStringLiteral("realtime:") + MacActivityRealtimeService::topicName(other));
    ASSERT_TRUE(waitFor([&] { return failures(failed) == 3; })) << "the new user's channel tries at once";
    service.stop();
    timers->advance(std::chrono::milliseconds(60'000));
    settle(300);
    // The count stays at 3 after stop and a minute of advanced time, so neither channel's pending
    // pause produces another attempt.
    EXPECT_EQ(failures(failed), 3);
}
