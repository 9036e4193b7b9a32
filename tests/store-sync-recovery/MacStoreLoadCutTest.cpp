#include "RecoveryWorkspace.h"
#include "StoreUnderTest.h"
#include "WorkspaceShape.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "support/TcpRelay.h"

#include "platform/foundation/SystemClock.h"
#include "store/MacCacheSaveScheduler.h"
#include "store/MacDataCachePayload.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::TcpRelay;

namespace {

// What the store showed before the cut load: nothing yet, a workspace it loaded, or the
// workspace restored from the disk cache at start-up.
enum class Start { cold, loaded, restored };

struct CutCase {
    const char *name;
    Start start;
    // The request at which the backend goes away: in the load's first group of reads, at the
    // start of its second, or at its working marks.
    QByteArray cutAt;
};

void PrintTo(const CutCase &cut, std::ostream *out)
{
    *out << cut.name;
}

const QString unreachable = QStringLiteral("Could not reach the backend: ");

// The backend goes away in the middle of a workspace load: the store shows the workspace it
// had (or the failure, when it had none) and never part of the new one; once the backend is
// back, the next refresh brings the whole workspace.
class MacStoreLoadCutTest : public ::testing::TestWithParam<CutCase> {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Brings a fresh store to the case's start. Under a store that holds a workspace the backend
    // then moves on, so that a load applied in part would show.
    std::unique_ptr<StoreUnderTest> storeAtStart(Start start)
    {
        auto tested = std::make_unique<StoreUnderTest>(*client, workspace.member);
        if (start == Start::cold)
            return tested;
        EXPECT_TRUE(tested->loadAndSettle(false));
        if (start == Start::restored) {
            const MacDataCachePayload saved = MacCacheSaveScheduler::payloadOf(tested->store(), SystemClock().now());
            tested = std::make_unique<StoreUnderTest>(*client, workspace.member);
            tested->store().hydrateFromDisk(saved);
            EXPECT_TRUE(tested->store().state().isFromDisk);
        }
        workspace.addTeamProject(QStringLiteral("Field trial"));
        return tested;
    }

    RecoveryWorkspace workspace;
    TcpRelay relay{DemoBackend::url()};
    std::unique_ptr<zelvor::backend::BackendClient> client = workspace.signInMember(relay.url());
};

TEST_P(MacStoreLoadCutTest, ShowsNoPartOfTheCutLoadAndTheNextRefreshBringsTheWholeWorkspace)
{
    const CutCase &cut = GetParam();
    const std::unique_ptr<StoreUnderTest> tested = storeAtStart(cut.start);
    ASSERT_FALSE(HasFailure());
    MacDataStore &store = tested->store();
    const WorkspaceShape before = WorkspaceShape::of(store);
    const qint64 revisionBefore = store.revision();
    QList<WorkspaceShape> shown;
    const QObject watching; // ends the watch before `shown` goes
    const auto noteShown = [&] { shown.append(WorkspaceShape::of(store)); };
    QObject::connect(&store, &MacDataStore::revisionChanged, &watching, noteShown);
    QObject::connect(&store, &MacDataStore::phaseChanged, &watching, noteShown);

    relay.stopServingAt(cut.cutAt);
    zelvor::testing::run(store.refreshWorkspace(workspace.member, true));
    ASSERT_FALSE(relay.isServing()) << "the load never sent " << cut.cutAt.toStdString();

    for (const WorkspaceShape &shape : shown)
        EXPECT_EQ(shape, before);
    EXPECT_EQ(WorkspaceShape::of(store), before);
    EXPECT_FALSE(store.isLoadRunning());
    switch (cut.start) {
    case Start::cold:
        ASSERT_TRUE(store.phase().is(MacDataStore::Phase::failed));
        EXPECT_TRUE(store.phase().message.startsWith(unreachable)) << store.phase().message.toStdString();
        EXPECT_EQ(store.revision(), revisionBefore);
        break;
    case Start::loaded:
        EXPECT_TRUE(store.phase().is(MacDataStore::Phase::ready));
        EXPECT_FALSE(store.state().lastFailure.has_value());
        EXPECT_EQ(store.revision(), revisionBefore);
        break;
    case Start::restored:
        EXPECT_TRUE(store.phase().is(MacDataStore::Phase::ready));
        EXPECT_TRUE(store.state().isFromDisk);
        ASSERT_TRUE(store.state().lastFailure.has_value());
        EXPECT_TRUE(store.state().lastFailure->startsWith(unreachable)) << store.state().lastFailure->toStdString();
        EXPECT_EQ(store.revision(), revisionBefore + 1);
        break;
    }

    relay.serve();
    ASSERT_TRUE(tested->loadAndSettle(true)) << store.phase().message.toStdString();
    EXPECT_EQ(WorkspaceShape::of(store), workspace.memberWorkspace());
    EXPECT_FALSE(store.state().isFromDisk);
    EXPECT_FALSE(store.state().lastFailure.has_value());
    EXPECT_TRUE(store.state().feedsReady);
}

INSTANTIATE_TEST_SUITE_P(CutPoints, MacStoreLoadCutTest,
                         ::testing::Values(CutCase{"ColdStoreCutAtItsProjects", Start::cold, "GET /rest/v1/projects?"},
                                           CutCase{"LoadedStoreCutAtItsTasks", Start::loaded, "GET /rest/v1/tasks?"},
                                           CutCase{"RestoredStoreCutAtItsWorkingMarks", Start::restored,
                                                   "GET /rest/v1/task_pipeline_working?"}),
                         [](const ::testing::TestParamInfo<CutCase> &info) { return std::string(info.param.name); });

} // namespace
