/*
 * Exercises the coordinator that runs device-token claims and releases one at a time. Tickets tie
 * a claim to the active account and a generation counter; activate hands them out, while
 * suspendClaims or a release makes earlier tickets stale. Each test builds operations with
 * recorded, which appends start and end entries to one shared log and can park on an AsyncEvent or
 * throw. The log order therefore shows whether mutations overlapped. Results are awaited
 * synchronously, and a stale claim resolves to false without its operation ever starting.
 */
#include "services/session/DeviceTokenMutationCoordinator.h"
#include "platform/async/AsyncEvent.h"
#include "platform/async/BlockingWait.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zelvor::async::AsyncEvent;
using zelvor::async::SharedTask;

// Drives the shared task to completion on the calling thread and returns its value or rethrows its
// exception, which the EXPECT_THROW checks depend on.
template <typename T>
T await(SharedTask<T> task)
{
    return zelvor::async::blockingWait(task.result());
}

class CoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }

    // An operation that records its name when it starts and can be held until released.
    DeviceTokenMutationCoordinator::Operation recorded(const QString &name, AsyncEvent *hold = nullptr,
                                                       bool fail = false)
    {
        // Captures name, hold and fail by value and this for the log. The end entry is written
        // before the throw, so a failing operation still logs both of its lines.
        return [this, name, hold, fail]() -> QCoro::Task<void> {
            log.append(name + QStringLiteral(" start"));
            if (hold)
                co_await hold->wait();
            log.append(name + QStringLiteral(" end"));
            if (fail)
                throw std::runtime_error(name.toStdString() + " failed");
        };
    }

    // gtest constructs the fixture anew for each test, so every test starts with a fresh
    // coordinator, an empty log and two new account ids.
    DeviceTokenMutationCoordinator coordinator;
    QStringList log;
    const QUuid userA = QUuid::createUuid();
    const QUuid userB = QUuid::createUuid();
};

} // namespace

TEST_F(CoordinatorTest, TicketsFollowTheActiveAccountAndItsGeneration)
{
    EXPECT_FALSE(coordinator.ticket(userA)) << "a fresh coordinator hands out no ticket";
    const auto first = coordinator.activate(userA);
    // Activating the already active user returns an equal ticket rather than advancing the
    // generation.
    const auto again = coordinator.activate(userA);
    EXPECT_EQ(first, again) << "activating the active account keeps its tickets valid";
    EXPECT_EQ(coordinator.ticket(userA), first);
    EXPECT_FALSE(coordinator.ticket(userB));

    // Switching accounts advances the generation by exactly one, for example from g to g+1, which
    // leaves first no longer current.
    const auto forB = coordinator.activate(userB);
    EXPECT_EQ(forB.generation, first.generation + 1);
    EXPECT_FALSE(coordinator.isCurrent(first));
    EXPECT_TRUE(coordinator.isCurrent(forB));

    // Once claims are suspended, no ticket is current and ticket() returns nothing, even for the
    // account that is still active.
    coordinator.suspendClaims();
    EXPECT_FALSE(coordinator.isCurrent(forB));
    EXPECT_FALSE(coordinator.ticket(userB));
}

TEST_F(CoordinatorTest, ReleaseSubmittedBeforeAClaimsTurnSkipsTheClaimAndRuns)
{
    const auto ticket = coordinator.activate(userA);
    // No event loop turn happens between these two submissions, so the claim has not started when
    // the release is queued behind it.
    auto claim = coordinator.enqueueClaim(ticket, recorded(QStringLiteral("claim")));
    auto release = coordinator.enqueueRelease(recorded(QStringLiteral("release")));
    EXPECT_FALSE(await(claim)) << "its ticket went stale before its turn";
    await(release);
    EXPECT_EQ(log, QStringList({QStringLiteral("release start"), QStringLiteral("release end")}));
}

TEST_F(CoordinatorTest, MutationsRunOneAtATimeInSubmissionOrderEvenAfterAFailure)
{
    const auto ticket = coordinator.activate(userA);
    AsyncEvent hold;
    auto first = coordinator.enqueueClaim(ticket, recorded(QStringLiteral("one"), &hold, true));
    auto second = coordinator.enqueueClaim(ticket, recorded(QStringLiteral("two")));
    auto third = coordinator.enqueueClaim(ticket, recorded(QStringLiteral("three")));
    // One event-loop pass lets the first operation start and park on hold; the second and third
    // have not begun.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("one start")}) << "the others wait for the running one";
    hold.set();
    // The exception reaches only the first task's result, and the queue still goes on to run the
    // next two in order.
    EXPECT_THROW(await(first), std::runtime_error);
    EXPECT_TRUE(await(second));
    EXPECT_TRUE(await(third));
    EXPECT_EQ(log, QStringList({"one start", "one end", "two start", "two end", "three start", "three end"}));
}

TEST_F(CoordinatorTest, RunningClaimCompletesBeforeTheReleaseThatFollowsIt)
{
    const auto ticket = coordinator.activate(userA);
    AsyncEvent hold;
    auto claim = coordinator.enqueueClaim(ticket, recorded(QStringLiteral("claim"), &hold));
    // Unlike the stale-claim test, events are processed here so the claim is already running
    // before the release is submitted, and it therefore finishes with true.
    QCoreApplication::processEvents();
    auto release = coordinator.enqueueRelease(recorded(QStringLiteral("release")));
    hold.set();
    EXPECT_TRUE(await(claim));
    await(release);
    EXPECT_EQ(log, QStringList({"claim start", "claim end", "release start", "release end"}));
}

TEST_F(CoordinatorTest, FailedReleaseReportsItsErrorAndActivationRenewsTickets)
{
    const auto before = coordinator.activate(userA);
    auto release = coordinator.enqueueRelease(recorded(QStringLiteral("release"), nullptr, true));
    EXPECT_THROW(await(release), std::runtime_error);
    // The failed release still left claims suspended.
    EXPECT_TRUE(coordinator.claimsSuspended());

    // Activating the same user again while claims are suspended yields a new current ticket, and
    // the ticket from before the release stays stale.
    const auto after = coordinator.activate(userA);
    EXPECT_TRUE(coordinator.isCurrent(after));
    EXPECT_FALSE(coordinator.isCurrent(before)) << "tickets from before the release stay stale";
    auto stale = coordinator.enqueueClaim(before, recorded(QStringLiteral("stale")));
    EXPECT_FALSE(await(stale));
    EXPECT_FALSE(log.contains(QStringLiteral("stale start")));
}
