/*
 * Drives MacRootController through a fake authentication service while RecordingWorkspace writes
 * down, in order, each workspace lifecycle call the controller makes. The tests expect a change to
 * signed out to tear down the directory, store, tasks and activity exactly once, and the same
 * state again to add nothing. Signing in or switching account only starts the workspace. A window
 * activation resumes and force-refreshes only while signed in. The fixture's members depend on
 * each other by reference, so their declaration order is the construction order the controller
 * needs.
 */
#include "FakeSessionPlatform.h"

#include "app/MacRootController.h"
#include "app/MacSession.h"
#include "app/MacWorkspaceLifecycle.h"
#include "support/EventLoopWait.h"
#include "ui/scroll/MacScrollMemory.h"

#include <gtest/gtest.h>

namespace {

// Writes down every call in order; the scroll memory's clear is seen through the memory.
class RecordingWorkspace final : public MacWorkspaceLifecycle {
public:
    // The memory is held by reference, so it must outlive this workspace; both fixtures create the
    // memory first.
    explicit RecordingWorkspace(MacScrollMemory &memory) : m_memory(memory) { }
    void startWorkspace(const QUuid &) override { calls.append(QStringLiteral("start")); }
    void resetDirectory() override { calls.append(QStringLiteral("directory")); }
    // The scroll memory is cleared between the store and the realtime channels.
    void resetStoreForSignOut() override { calls.append(withOffsets(QStringLiteral("store"))); }
    // Tagged the same way as the store call, so the expected list shows where the clear falls:
    // "store (offsets kept)" followed by a plain "tasks" means the memory was emptied between the
    // two calls.
    void stopWorkspaceRealtime() override { calls.append(withOffsets(QStringLiteral("tasks"))); }
    void stopActivityRealtime() override { calls.append(QStringLiteral("activity")); }
    void resumeWorkspaceRealtime(const QUuid &) override { calls.append(QStringLiteral("resume")); }
    QCoro::Task<> refreshWorkspace(QUuid, bool force) override
    {
        calls.append(force ? QStringLiteral("refresh forced") : QStringLiteral("refresh"));
        co_return;
    }
    QStringList calls;

private:
    // Probes only "home", which the tests record before any teardown, to tell whether stored
    // offsets still existed at the moment of the call.
    QString withOffsets(const QString &call) const
    {
        return m_memory.storedOffset(QStringLiteral("home")) ? call + QStringLiteral(" (offsets kept)") : call;
    }

    MacScrollMemory &m_memory;
};

class MacRootControllerTest : public ::testing::Test {
protected:
    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session{auth, activations};
    // The scale function always returns 1.0, so offsets are stored and read back unchanged.
    MacScrollMemory memory{[] { return 1.0; }};
    RecordingWorkspace workspace{memory};
    MacRootController root{session, auth, workspace, memory};
    // A fresh random user for each test, so no test depends on a fixed id.
    const QUuid user = QUuid::createUuid();
};

TEST_F(MacRootControllerTest, LaunchWithoutStoredSessionTearsDownOnceInOrder)
{
    // Before any auth state arrives the controller shows the launch view.
    EXPECT_TRUE(root.showsLaunchView());
    memory.recordOffset(100, QStringLiteral("home"));
    memory.recordOffset(100, QStringLiteral("activity"));
    // Starts a restore of "activity" so the test can check that teardown leaves running restores
    // alone.
    ASSERT_TRUE(memory.restoreTarget(QStringLiteral("activity")));
    auth.setState(AuthState::signedOut());
    EXPECT_FALSE(root.showsLaunchView());
    EXPECT_TRUE(root.presentsSignIn());
    EXPECT_EQ(workspace.calls, (QStringList{"directory", "store (offsets kept)", "tasks", "activity"}));
    EXPECT_TRUE(memory.isRestoring(QStringLiteral("activity"))) << "restores keep running";

    auth.setState(AuthState::signedOut());
    // Repeating the signed-out state must not run the teardown a second time.
    EXPECT_EQ(workspace.calls.size(), 4) << "the same state again is no change";
}

TEST_F(MacRootControllerTest, SignInStartsTheShellAndAccountSwitchRunsNoTeardown)
{
    auth.setState(AuthState::signedIn(user, std::nullopt));
    EXPECT_FALSE(root.presentsSignIn());
    // The shell's user id is the UUID without braces, upper-cased.
    EXPECT_EQ(root.shellUserId(), user.toString(QUuid::WithoutBraces).toUpper());
    auth.setState(AuthState::signedIn(QUuid::createUuid(), std::nullopt));
    // Switching to another user calls start again and runs no teardown calls in between.
    EXPECT_EQ(workspace.calls, (QStringList{"start", "start"}));
}

TEST_F(MacRootControllerTest, ActivationResumesThenRefreshesOnlyWhileSignedIn)
{
    root.windowBecameActive();
    auth.setState(AuthState::signedOut());
    // Drops the teardown calls so only what activation adds is checked.
    workspace.calls.clear();
    root.windowBecameActive();
    EXPECT_TRUE(workspace.calls.isEmpty());

    auth.setState(AuthState::signedIn(user, std::nullopt));
    workspace.calls.clear();
    root.windowBecameActive();
    root.windowBecameActive();
    // Each activation resumes realtime and then runs a forced refresh, in that order, once per
    // activation.
    EXPECT_EQ(workspace.calls, (QStringList{"resume", "refresh forced", "resume", "refresh forced"}));
}

// Made once per process after the hydration, the controller may first see a launch whose stored
// session already resolved: signed out, the last user's workspace is torn down all the same.
TEST(MacRootControllerFirstStateTest, ALaunchAlreadySignedOutTearsDownOnce)
{
    FakeSessionAuth auth;
    auth.setState(AuthState::signedOut());
    FakeActivationRouting activations;
    MacSession session(auth, activations);
    MacScrollMemory memory([] { return 1.0; });
    RecordingWorkspace workspace(memory);
    MacRootController root(session, auth, workspace, memory);
    EXPECT_TRUE(root.presentsSignIn());
    // Here nothing was recorded in the memory, so the store call carries no "(offsets kept)" tag.
    EXPECT_EQ(workspace.calls, (QStringList{"directory", "store", "tasks", "activity"}));
    auth.setState(AuthState::signedOut());
    EXPECT_EQ(workspace.calls.size(), 4) << "the same state again is no change";
}

TEST(MacRootControllerFirstStateTest, ALaunchAlreadySignedInStartsTheShellOnly)
{
    FakeSessionAuth auth;
    auth.setState(AuthState::signedIn(QUuid::createUuid(), std::nullopt));
    FakeActivationRouting activations;
    MacSession session(auth, activations);
    MacScrollMemory memory([] { return 1.0; });
    RecordingWorkspace workspace(memory);
    MacRootController root(session, auth, workspace, memory);
    // Signed in from the start, only start is called, with no teardown before it.
    EXPECT_EQ(workspace.calls, (QStringList{"start"}));
}

} // namespace
