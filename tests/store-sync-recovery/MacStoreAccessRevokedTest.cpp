#include "RecoveryWorkspace.h"
#include "StoreUnderTest.h"
#include "WorkspaceShape.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"

#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "support/EventLoopWait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

namespace {

bool waitUntil(const std::function<bool()> &condition)
{
    return zelvor::testing::waitUntil(condition, 20'000);
}

// What the store showed at one change of its phase.
struct PhaseSeen {
    MacDataStore::Phase phase;
    WorkspaceShape shape;
    bool authorizationInvalidated = false;
    std::optional<QUuid> owner;
    quint64 ledgerRevision = 0;
};

// A manager takes a member out of the organisation through the web application's endpoint;
// the member's open client learns it from the workspace channel and drops the workspace.
class MacStoreAccessRevokedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    RecoveryWorkspace workspace;
    std::unique_ptr<zelvor::backend::BackendClient> memberClient = workspace.signInMember(DemoBackend::url());
    std::unique_ptr<zelvor::backend::BackendClient> managerClient = workspace.signInManager(DemoBackend::url());
    TasksRealtimeService tasksChannel{*memberClient, std::make_shared<zelvor::async::SystemTimerSource>()};
    MacActivityRealtimeService activityChannel{*memberClient, std::make_shared<zelvor::async::SystemTimerSource>()};
};

TEST_F(MacStoreAccessRevokedTest, RemovalFromTheOrganisationResetsTheStorePurgesTheCacheAndShowsTheAccessMessage)
{
    StoreUnderTest tested(*memberClient, workspace.member,
                          {[this] { return tasksChannel.authorizationEpoch(); },
                           [this] { return tasksChannel.pipelineWorkingRevisionGate().revision; }});
    MacDataStore &store = tested.store();
    tested.sync().followRealtime(tasksChannel, activityChannel);
    tasksChannel.start(workspace.member);
    ASSERT_TRUE(waitUntil([&] { return tasksChannel.connectionState() == TaskRealtimeConnectionState::connected; }));
    ASSERT_TRUE(tested.loadAndSettle(false)) << store.phase().message.toStdString();
    ASSERT_TRUE(tested.settle());
    ASSERT_EQ(WorkspaceShape::of(store), workspace.memberWorkspace());
    // The people directory learns the colleague from the task they share.
    ASSERT_TRUE(waitUntil([&] { return tested.directory().profilesById().contains(workspace.manager); }));
    // A change the member made here that the backend has not confirmed yet; its save waits.
    store.recordProjectChange(store.state().projects.first(), workspace.member);
    ASSERT_GT(MacDataStoreTestPeer::projectLedger(store).revision, 0u);
    ASSERT_TRUE(tested.sync().cacheSaves().isSavePending());

    QList<PhaseSeen> seen;
    const QObject watching; // ends the watch before `seen` goes
    QObject::connect(&store, &MacDataStore::phaseChanged, &watching, [&] {
        seen.append({store.phase(), WorkspaceShape::of(store), store.state().authorizationInvalidated, store.ownerId(),
                     MacDataStoreTestPeer::projectLedger(store).revision});
    });
    const quint64 epochBefore = tasksChannel.authorizationEpoch();
    const qsizetype cacheOperationsBefore = tested.cacheOperations().size();

    const Json removal = {{"userId", UuidText::lowerUtf8(workspace.member)}};
    run(managerClient->webApp().send("POST", QStringLiteral("api/team/remove"), removal));

    const auto failedForAccess = [](const PhaseSeen &entry) {
        return entry.phase == MacDataStore::Phase::makeFailed(MacDataStore::accessChangedMessage);
    };
    ASSERT_TRUE(waitUntil([&] { return std::any_of(seen.cbegin(), seen.cend(), failedForAccess); }))
        << "the store never learnt of the removal";
    ASSERT_TRUE(waitUntil([&] { return store.phase().is(MacDataStore::Phase::ready); }))
        << store.phase().message.toStdString();
    ASSERT_TRUE(tested.settle());
    EXPECT_EQ(tasksChannel.authorizationEpoch(), epochBefore + 1);

    // The moment access went: nothing of the workspace left, the owner kept, the ledger emptied.
    const PhaseSeen &failed = *std::find_if(seen.cbegin(), seen.cend(), failedForAccess);
    EXPECT_EQ(failed.shape, WorkspaceShape());
    EXPECT_TRUE(failed.authorizationInvalidated);
    EXPECT_EQ(failed.owner, workspace.member);
    EXPECT_EQ(failed.ledgerRevision, 0u);
    EXPECT_GE(tested.scrollMemoryClears(), 1);

    // The waiting save was dropped, not written, and the disk copy went while the access
    // message showed.
    const QList<StoreUnderTest::CacheOperation> operations = tested.cacheOperations().mid(cacheOperationsBefore);
    const auto purge =
        std::find_if(operations.cbegin(), operations.cend(), [](const auto &operation) { return operation.purge; });
    ASSERT_NE(purge, operations.cend());
    EXPECT_EQ(purge->phaseAtRun, MacDataStore::Phase::makeFailed(MacDataStore::accessChangedMessage));
    EXPECT_EQ(purge->projectsAtRun, 0);
    const QSet<QUuid> organizationProjects = workspace.memberWorkspace().teamProjects;
    for (const auto &operation : operations)
        EXPECT_FALSE(operation.savedProjects.intersects(organizationProjects));

    // The one reload that follows brings back what the member may still see: the personal project.
    EXPECT_EQ(WorkspaceShape::of(store), workspace.personalWorkspaceOnly());
    EXPECT_FALSE(store.state().authorizationInvalidated);
    EXPECT_FALSE(store.state().orgName.has_value());
    EXPECT_FALSE(tested.directory().profilesById().contains(workspace.manager))
        << "a colleague of the organisation is still known";
    tasksChannel.stop();
}

} // namespace
