/*
 * Tests the workspace loader's own rules over scripted sources instead of a backend. Each fixture
 * script records its request in `requests`, throws when its key is in `failing`, and answers from
 * fixture members. `load()` builds a fresh loader on new sources and routes the store's refresh
 * through the sync to it. `RecordedFollowUps` writes the applier's follow-ups into `steps`, so
 * tests can check their order. `gate` with `holdProjects` suspends a load at the projects request,
 * while `epoch` and `workingGate` are the currency values the loader reads.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/BlockingWait.h"
#include "store/MacWorkspaceApplier.h"
#include "store/MacWorkspaceLoader.h"
#include "support/ScriptedLoadSources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using zelvor::async::blockingWait;

namespace {

// Notes each follow-up of an applied workspace as a step.
class RecordedFollowUps final : public MacWorkspaceFollowUps {
public:
    // Holds only a reference, so the step list must outlive the recorder; the fixture declares
    // `steps` before `followUps` for that reason.
    explicit RecordedFollowUps(QStringList &steps) : m_steps(steps) { }

    QCoro::Task<> purgeCacheAndWait() override
    {
        m_steps.append("purge");
        co_return;
    }
    void clearScrollMemory() override { m_steps.append("clear scroll"); }
    void startDirectoryRefresh() override { m_steps.append("directory"); }
    // Records the organisation name, or "-" when there is none, and whether check-ins are on. For
    // example, "feeds Acme off" means organisation Acme with check-ins off.
    void startFeeds(QUuid, std::optional<QString> organizationName, bool checkInsEnabled) override
    {
        m_steps.append(
            QStringLiteral("feeds %1 %2").arg(organizationName.value_or("-"), checkInsEnabled ? "on" : "off"));
    }

private:
    QStringList &m_steps;
};

// The load's own rules (currency checks, error order, the working-mark settle, failure
// outcomes, the apply step) over scripted answers; the requests themselves are covered by the
// repositories' backend tests and by the cold load against the local backend.
class MacWorkspaceLoaderTest : public StoreSyncFixture {
protected:
    // The applier reports its follow-ups to `followUps`. The other member's personal project also
    // lists the owner, yet the tests expect it in neither the visible nor the personal set.
    MacWorkspaceLoaderTest()
    {
        applier = std::make_unique<MacWorkspaceApplier>(*store, followUps);

        team.id = teamProject;
        team.name = "Launch";
        personal.id = QUuid::createUuid();
        personal.name = "__personal__mine";
        personal.memberIds = QList<QUuid>{owner};
        othersPersonal.id = QUuid::createUuid();
        othersPersonal.name = "__personal__theirs";
        othersPersonal.memberIds = QList<QUuid>{QUuid::createUuid(), owner};
        profile.id = owner;
        profile.organizationName = "Acme";
        profile.timezone = "Europe/Berlin";
    }

    // Releases a load that may still be suspended at the projects gate, so it can finish before
    // the fixture is torn down.
    ~MacWorkspaceLoaderTest() override { gate->set(); }

    ScriptedLoadSources sources()
    {
        ScriptedLoadSources s;
        s.fetchProfileScript = [this](QUuid) -> QCoro::Task<Profile> {
            requests.append("profile");
            if (failing.contains("profile"))
                throw std::runtime_error("No profile.");
            co_return Profile(profile); // a copy: returning a member would move it away
        };
        s.fetchActiveProjectsScript = [this]() -> QCoro::Task<QList<Project>> {
            requests.append("projects");
            // With `holdProjects` set, the load waits here until the test sets the current gate.
            if (holdProjects)
                co_await gate->wait();
            co_return QList<Project>{team, personal, othersPersonal};
        };
        s.updateTimezoneScript = [this](QUuid, QString zone) -> QCoro::Task<Profile> {
            requests.append("timezone " + zone);
            if (failing.contains("timezone"))
                throw std::runtime_error("denied");
            Profile updated = profile;
            updated.timezone = zone;
            co_return updated;
        };
        s.activateDirectoryScript = [this](Profile) -> QCoro::Task<> {
            requests.append("activate");
            co_return;
        };
        s.refreshOrganizationDirectoryScript = [this](std::optional<QString>, QList<Project>) -> QCoro::Task<> {
            requests.append("organization directory");
            co_return;
        };
        // Keeps the project ids the open tasks were requested for, which the cold-load test
        // checks.
        s.fetchOpenTasksScript = [this](QList<QUuid> ids) -> QCoro::Task<QList<TaskItem>> {
            openIds = ids;
            if (failing.contains("open"))
                throw std::runtime_error("open failed");
            co_return QList<TaskItem>(openTasks);
        };
        s.fetchFocusTasksScript = [this](QList<QUuid>) -> QCoro::Task<QList<TaskItem>> {
            if (failing.contains("focus"))
                throw std::runtime_error("focus failed");
            co_return QList<TaskItem>{};
        };
        s.fetchCompletedTasksScript = [this](QList<QUuid> ids, Timestamp, Timestamp) -> QCoro::Task<QList<TaskItem>> {
            completedIds = ids;
            co_return QList<TaskItem>{};
        };
        s.fetchRanksScript = [this]() -> QCoro::Task<QList<TaskPipelineRank>> {
            if (failing.contains("ranks"))
                throw std::runtime_error("ranks failed");
            co_return QList<TaskPipelineRank>(ranks);
        };
        s.fetchWorkingScript = [this]() -> QCoro::Task<QList<TaskPipelineWorking>> {
            ++workingReads;
            // Only the second and later reads fail under "reread", so the first read always
            // succeeds.
            if (workingReads > 1 && failing.contains("reread"))
                throw std::runtime_error("reread failed");
            // Bumping the revision the loader reads through `workingRevisionScript` makes each
            // read look as if a change landed during it.
            if (gateMovesPerRead > 0)
                workingGate += gateMovesPerRead;
            co_return QList<TaskPipelineWorking>(working);
        };
        s.fetchOrganizationScript = [this](QString) -> QCoro::Task<std::optional<Organization>> {
            requests.append("organization");
            if (failing.contains("organization"))
                throw std::runtime_error("organization failed");
            co_return std::optional<Organization>(organization);
        };
        s.authorizationEpochScript = [this] { return epoch; };
        s.workingRevisionScript = [this] { return workingGate; };
        s.deviceTimeZoneScript = [] { return QStringLiteral("Europe/Berlin"); };
        return s;
    }

    // A loader on freshly scripted sources, as the store's loading half.
    void attachLoader()
    {
        // Earlier sources stay alive: a load they started may still be suspended in one of them.
        loadSources.push_back(std::make_unique<ScriptedLoadSources>(sources()));
        loader = std::make_unique<MacWorkspaceLoader>(*store, *loadSources.back(), *applier);
        // The store's refresh reaches the loader through this hook. Each new loader replaces the
        // one the hook calls.
        sync->onLoadWorkspace = [this](QUuid user, zelvor::async::CancellationToken token) {
            return loader->loadWorkspace(user, std::move(token));
        };
    }

    void load()
    {
        attachLoader();
        blockingWait(store->refreshWorkspace(owner, true));
    }

    std::unique_ptr<MacWorkspaceApplier> applier;
    std::vector<std::unique_ptr<ScriptedLoadSources>> loadSources;
    std::unique_ptr<MacWorkspaceLoader> loader;
    Project team, personal, othersPersonal;
    Profile profile;
    std::optional<Organization> organization;
    QList<TaskItem> openTasks;
    QList<TaskPipelineRank> ranks;
    QList<TaskPipelineWorking> working;
    QStringList failing, requests, steps;
    RecordedFollowUps followUps{steps};
    QList<QUuid> openIds, completedIds;
    quint64 epoch = 0;
    quint64 workingGate = 0;
    int gateMovesPerRead = 0;
    int workingReads = 0;
    bool holdProjects = false;
    // Kept behind a pointer so each in-flight case can release the old gate and start on a fresh,
    // unset one.
    std::unique_ptr<zelvor::async::AsyncEvent> gate = std::make_unique<zelvor::async::AsyncEvent>();
};

TEST_F(MacWorkspaceLoaderTest, ColdLoadSplitsProjectsAndBecomesReady)
{
    TaskItem teamTask;
    teamTask.id = QUuid::createUuid();
    teamTask.projectId = team.id;
    TaskItem personalTask = teamTask;
    personalTask.id = QUuid::createUuid();
    personalTask.projectId = personal.id;
    openTasks = {teamTask, personalTask};
    // The second rank belongs to a task the store does not hold. Only the first is expected to be
    // kept.
    ranks = {{teamTask.id, owner, 1, {}, {}}, {QUuid::createUuid(), owner, 2, {}, {}}};
    // Both working marks are on the team task, but only the owner's one is expected to stay.
    working = {{teamTask.id, owner, {}, {}}, {teamTask.id, QUuid::createUuid(), {}, {}}};
    const qint64 before = store->revision();

    load();

    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    // The whole cold load lands as a single revision bump.
    EXPECT_EQ(store->revision(), before + 1);
    // Open tasks are requested for the team and own personal projects; completed tasks only for
    // the team project.
    EXPECT_EQ(openIds, (QList<QUuid>{team.id, personal.id}));
    EXPECT_EQ(completedIds, QList<QUuid>{team.id});
    EXPECT_EQ(store->state().knownProjectIds.size(), 3);
    EXPECT_EQ(store->state().visibleProjectIds, QSet<QUuid>{team.id});
    EXPECT_EQ(store->state().personalProjectIds, QSet<QUuid>{personal.id});
    EXPECT_EQ(store->state().activeTasks.size(), 1);
    EXPECT_EQ(store->state().personalActiveTasks.size(), 1);
    EXPECT_EQ(store->state().ranks.size(), 1);
    EXPECT_EQ(store->state().pipelineWorking.size(), 1);
    // No organisation row: the defaults.
    EXPECT_EQ(store->state().checkInsEnabled, false);
    const std::optional<QMap<QString, bool>> noVisibility = QMap<QString, bool>();
    EXPECT_EQ(store->state().smartFilterVisibility, noVisibility);
    EXPECT_FALSE(store->state().organizationOwnerId.has_value());
    EXPECT_FALSE(requests.contains("timezone Europe/Berlin")); // the stored zone matched
    // A cold load never purges: only the directory refresh and the feeds follow.
    EXPECT_EQ(steps, (QStringList{"directory", "feeds Acme off"}));
}

TEST_F(MacWorkspaceLoaderTest, TimeZoneIsWrittenOnlyWhenItDiffersAndAFailedWriteIsDropped)
{
    // With no stored zone, the device zone differs from it, so a write is attempted; its scripted
    // failure must not fail the load.
    profile.timezone.reset();
    failing = {"timezone"};
    load();
    EXPECT_TRUE(requests.contains("timezone Europe/Berlin"));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
}

TEST_F(MacWorkspaceLoaderTest, NoOrganisationRequestWithoutANameAndAFailedOneIsNoOrganisation)
{
    // With an empty organisation name, no organisation is requested.
    profile.organizationName = QString();
    load();
    EXPECT_FALSE(requests.contains("organization"));

    profile.organizationName = "Acme";
    // A failing organisation request still ends ready, with check-ins left at their default.
    failing = {"organization"};
    load();
    EXPECT_TRUE(requests.contains("organization"));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_EQ(store->state().checkInsEnabled, false);
}

TEST_F(MacWorkspaceLoaderTest, FirstFailureInRequestOrderFailsAColdStore)
{
    // Both focus and ranks fail, but the reported message is focus's, the earlier of the two in
    // request order.
    failing = {"ranks", "focus"};
    load();
    EXPECT_EQ(store->phase(), MacDataStore::Phase::makeFailed("focus failed"));
    // The store is left failed, not ready, so this second load also counts as cold and reports the
    // profile failure.
    failing = {"profile"};
    load();
    EXPECT_EQ(store->phase(), MacDataStore::Phase::makeFailed("No profile."));
}

TEST_F(MacWorkspaceLoaderTest, FailureOverLiveDataIsSilentAndOverRestoredDataIsNoted)
{
    load();
    failing = {"open"};
    // Revision after a successful live load; a failed reload over live data must leave it
    // untouched.
    const qint64 live = store->revision();
    load();
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_FALSE(store->state().lastFailure.has_value());
    EXPECT_EQ(store->revision(), live);

    // Marking the held data as restored from disk makes the same failure noted in `lastFailure`,
    // with one revision bump.
    MacDataStoreTestPeer::state(*store).isFromDisk = true;
    load();
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_EQ(store->state().lastFailure, QString("open failed"));
    EXPECT_EQ(store->revision(), live + 1);
}

TEST_F(MacWorkspaceLoaderTest, SessionChangesWhileInFlightEndTheLoadSilently)
{
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
    };
    const QList<Case> cases{
        {"signed out", [this] { signedIn.reset(); }},
        {"other user signed in", [this] { signedIn = QUuid::createUuid(); }},
        {"authorisation epoch moved", [this] { ++epoch; }},
        {"load cancelled", [this] { MacDataStoreTestPeer::loads(*store).loadCancellation->cancel(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts from a cold, ownerless store with the owner signed in and the epoch
        // at zero.
        signedIn = owner;
        epoch = 0;
        MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::cold, {}});
        MacDataStoreTestPeer::setOwner(*store, std::nullopt);
        holdProjects = true;
        // Releases any load left from the previous case before a fresh gate replaces it.
        gate->set();
        gate = std::make_unique<zelvor::async::AsyncEvent>();
        attachLoader();
        auto refresh = store->refreshWorkspace(owner, true);
        // The refresh is now suspended at the projects request.
        EXPECT_TRUE(store->phase().is(MacDataStore::Phase::loading));
        c.meanwhile();
        gate->set();
        blockingWait(std::move(refresh));
        // After the session change, the load ends without applying anything: still loading, no
        // projects, and the directory never activated.
        EXPECT_TRUE(store->phase().is(MacDataStore::Phase::loading));
        EXPECT_TRUE(store->state().projects.isEmpty());
        EXPECT_FALSE(requests.contains("activate"));
    }
}

TEST_F(MacWorkspaceLoaderTest, WorkingMarksAreReReadWhileTheyMoveButOnlyAFewTimes)
{
    gateMovesPerRead = 1; // every read sees a change land during it
    load();
    // Every read sees the revision move, so the loader stops after its first read plus
    // `maximumWorkingRereads` rereads and still becomes ready.
    EXPECT_EQ(workingReads, 1 + MacWorkspaceLoader::maximumWorkingRereads);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));

    failing = {"reread"};
    workingReads = 0;
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::cold, {}});
    load();
    // Here the first reread throws, and that failure fails the cold store.
    EXPECT_EQ(store->phase(), MacDataStore::Phase::makeFailed("reread failed"));
}

TEST_F(MacWorkspaceLoaderTest, ProjectsThatDisappearedPurgeTheCacheBeforeTheStoreIsReady)
{
    load();
    EXPECT_FALSE(steps.contains("purge"));
    steps.clear();
    // Giving the project a new id makes the old one vanish between loads. That forces the purge to
    // run before the other follow-ups.
    othersPersonal.id = QUuid::createUuid(); // the old one is gone
    load();
    EXPECT_EQ(steps, (QStringList{"purge", "clear scroll", "directory", "feeds Acme off"}));
}

} // namespace
