/*
 * Checks what MacDataStore hands out as read-only views: snapshotForOwner, projectsForOwner,
 * ranksForOwner and statusUpdatePreview, plus how status updates are folded into the
 * latest-per-task maps. Each test builds state through MacDataStoreTestPeer, which writes the
 * store's private state and phase directly, then reads it back through the public accessors. The
 * rule these tests keep returning to is that data is shown only to the owner of a ready store
 * whose access is still valid. Anyone else gets TaskStoreSnapshot::empty(), an access-lost
 * snapshot or no preview. A snapshot is a value, so later writes bump the revision without
 * changing one already taken.
 */
#include "StoreTestFixture.h"
#include "store/MacLatestStatusUpdates.h"
#include "support/MacDataStoreTestPeer.h"

class MacDataStoreSnapshotTest : public StoreTest {
protected:
    // A ready store of Alice's holding one project, one open task and an organisation name.
    void fillForAlice()
    {
        // Made ready first, so the fields written below are read back by the tests rather than
        // hidden behind a cold phase.
        makeReady(alice);
        const Project project = teamProject();
        MacDataStoreTestPeer::applyProject(*store, project, alice);
        MacDataStoreTestPeer::state(*store).activeTasks.insertOrdered(task(project.id, 1));
        MacDataStoreTestPeer::state(*store).orgName = QStringLiteral("Acme");
        MacDataStoreTestPeer::state(*store).checkInsEnabled = true;
    }
};

// Without makeReady, every accessor gives its empty value, even to the fixture's main user.
TEST_F(MacDataStoreSnapshotTest, AFreshStoreGivesEveryoneTheEmptySnapshot)
{
    EXPECT_EQ(store->snapshotForOwner(alice), TaskStoreSnapshot::empty());
    EXPECT_TRUE(store->ranksForOwner(alice).isEmpty());
    EXPECT_TRUE(store->projectsForOwner(alice).isEmpty());
}

// The same ready store yields full data to its owner and TaskStoreSnapshot::empty() to any other
// user. failure stays unset for the owner because no refresh has failed.
TEST_F(MacDataStoreSnapshotTest, OnlyTheOwnerOfAReadyStoreSeesItsData)
{
    fillForAlice();
    const TaskStoreSnapshot own = store->snapshotForOwner(alice);
    EXPECT_TRUE(own.isReady);
    EXPECT_EQ(own.projects.size(), 1);
    EXPECT_EQ(own.activeTasks.size(), 1);
    EXPECT_EQ(own.orgName, QStringLiteral("Acme"));
    EXPECT_FALSE(own.failure);
    EXPECT_EQ(store->snapshotForOwner(bob), TaskStoreSnapshot::empty());
    EXPECT_TRUE(store->projectsForOwner(bob).isEmpty());
    EXPECT_EQ(store->projectsForOwner(alice).size(), 1);
}

// Table over the four phases with the owner's data left in place. Only ready exposes projects.
// failed carries its message into snapshot.failure, while cold and loading report neither
// readiness nor failure.
TEST_F(MacDataStoreSnapshotTest, EachStateGivesItsOwnSnapshot)
{
    fillForAlice();
    // One row per phase: the phase to set, then the isReady, failure and project count the
    // snapshot must show.
    struct Case {
        MacDataStore::Phase phase;
        bool isReady;
        std::optional<QString> failure;
        qsizetype projects;
    };
    const QList<Case> cases{
        {{MacDataStore::Phase::cold, {}}, false, std::nullopt, 0},
        {{MacDataStore::Phase::loading, {}}, false, std::nullopt, 0},
        {MacDataStore::Phase::makeFailed(QStringLiteral("Offline")), false, QStringLiteral("Offline"), 0},
        {{MacDataStore::Phase::ready, {}}, true, std::nullopt, 1},
    };
    for (const Case &test : cases) {
        MacDataStoreTestPeer::setPhase(*store, test.phase);
        const TaskStoreSnapshot snapshot = store->snapshotForOwner(alice);
        // Streaming the phase kind into each assertion names the failing row, since all rows run
        // in one test.
        EXPECT_EQ(snapshot.isReady, test.isReady) << test.phase.kind;
        EXPECT_EQ(snapshot.failure, test.failure) << test.phase.kind;
        EXPECT_EQ(snapshot.projects.size(), test.projects) << test.phase.kind;
    }
}

// authorizationInvalidated overrides every phase tried. The snapshot is marked ready with personal
// tasks and feeds ready, but pipeline-working and calendar items not ready. It has no projects,
// tasks or org name, and its failure is accessChangedMessage rather than the phase message "M".
TEST_F(MacDataStoreSnapshotTest, RevokedAccessGivesTheAccessLostSnapshotWhateverThePhase)
{
    fillForAlice();
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;
    for (const auto kind : {MacDataStore::Phase::ready, MacDataStore::Phase::loading, MacDataStore::Phase::failed}) {
        MacDataStoreTestPeer::setPhase(*store, {kind, QStringLiteral("M")});
        const TaskStoreSnapshot snapshot = store->snapshotForOwner(alice);
        EXPECT_TRUE(snapshot.isReady);
        EXPECT_TRUE(snapshot.personalTasksReady);
        EXPECT_TRUE(snapshot.feedsReady);
        EXPECT_FALSE(snapshot.pipelineWorkingReady);
        EXPECT_FALSE(snapshot.calendarItemsReady);
        EXPECT_TRUE(snapshot.projects.isEmpty());
        EXPECT_TRUE(snapshot.activeTasks.isEmpty());
        EXPECT_FALSE(snapshot.orgName);
        EXPECT_EQ(snapshot.failure, MacDataStore::accessChangedMessage);
    }
    // The flag is still set, yet projectsForOwner returns the project once the phase is ready. The
    // access-lost blanking belongs to the snapshot, and the stored rows are kept.
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::ready, {}});
    EXPECT_EQ(store->projectsForOwner(alice).size(), 1);
}

// Data loaded from disk is not a failure by itself. Only after lastFailure is set does the
// snapshot carry the offline text, and once diskSavedAt is known that text names the age. The
// tasks stay visible throughout.
TEST_F(MacDataStoreSnapshotTest, DiskDataAfterAFailedRefreshCarriesTheOfflineText)
{
    fillForAlice();
    MacDataStoreTestPeer::state(*store).isFromDisk = true;
    EXPECT_FALSE(store->snapshotForOwner(alice).failure);

    // The failure's own text ("timed out") is not shown; the snapshot uses a fixed message
    // instead.
    MacDataStoreTestPeer::state(*store).lastFailure = QStringLiteral("timed out");
    EXPECT_EQ(store->snapshotForOwner(alice).failure,
              QStringLiteral("Showing your last saved workspace. Zelvor could not be reached."));

    // Saved 7200 seconds before noon(), the store's current time, so the message reads "2 hours
    // ago".
    MacDataStoreTestPeer::state(*store).diskSavedAt = noon().addSeconds(-2 * 3600);
    const TaskStoreSnapshot snapshot = store->snapshotForOwner(alice);
    EXPECT_EQ(snapshot.failure,
              QStringLiteral("Showing your workspace as it was 2 hours ago. Zelvor could not be reached."));
    EXPECT_EQ(snapshot.activeTasks.size(), 1);
}

// An upsert and a local project apply each bump the revision by one and emit revisionChanged once.
// The snapshot taken before keeps one task and one project, while a fresh one shows two tasks.
TEST_F(MacDataStoreSnapshotTest, ASnapshotKeepsItsValuesWhileTheStoreChanges)
{
    fillForAlice();
    // Set to the owner, since local project writes are taken only for the signed-in user, as the
    // sources tests show.
    signedIn = alice;
    const TaskStoreSnapshot before = store->snapshotForOwner(alice);
    const qint64 revision = store->revision();
    int notices = 0;
    QObject::connect(store.get(), &MacDataStore::revisionChanged, [&] { ++notices; });

    // Position 0.5 sorts it ahead of the existing task at position 1.
    TaskItem added = task(store->state().projects.first().id, 0.5);
    store->upsertTask(added);
    store->applyLocalProject(teamProject(QUuid::createUuid(), QStringLiteral("Second")), alice);

    EXPECT_EQ(store->revision(), revision + 2);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(before.activeTasks.size(), 1);
    EXPECT_EQ(before.projects.size(), 1);
    EXPECT_EQ(store->snapshotForOwner(alice).activeTasks.size(), 2);
    // The project applied later is listed first.
    EXPECT_EQ(store->snapshotForOwner(alice).projects.first().name, QStringLiteral("Second"));
}

// A preview needs a non-blank message, a ready store and the owner as viewer. The author comes
// from the fixture's profiles and is nullopt when missing, which still yields a preview.
TEST_F(MacDataStoreSnapshotTest, StatusUpdatePreviewNeedsAMessageAndTheOwner)
{
    fillForAlice();
    const TaskItem held = *store->state().activeTasks.begin();
    Profile author;
    author.id = bob;
    author.name = QStringLiteral("Bob");
    profiles.append(author);

    StatusUpdate update;
    update.id = QUuid::createUuid();
    update.taskId = held.id;
    update.userId = bob;
    update.message = QStringLiteral(" \n ");
    update.createdAt = noon();
    MacDataStoreTestPeer::state(*store).latestStatusUpdateByTask.insert(held.id, update);
    // A message of only spaces and a newline counts as blank, so there is no preview.
    EXPECT_FALSE(store->statusUpdatePreview(held.id, alice));

    update.message = QStringLiteral(" Shipped ");
    MacDataStoreTestPeer::state(*store).latestStatusUpdateByTask.insert(held.id, update);
    // Spaces around the text are allowed, and the preview holds the update as stored, untrimmed.
    EXPECT_EQ(store->statusUpdatePreview(held.id, alice), (MacStatusUpdatePreview{update, author}));
    EXPECT_FALSE(store->statusUpdatePreview(held.id, bob));
    profiles.clear();
    // With profiles cleared the author is unknown, but the preview is still given.
    EXPECT_EQ(store->statusUpdatePreview(held.id, alice), (MacStatusUpdatePreview{update, std::nullopt}));
    // Back in loading, the same stored update gives no preview.
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
    EXPECT_FALSE(store->statusUpdatePreview(held.id, alice));
}

// applyTaskStatusUpdates picks, from the given rows for a held task, the one
// MacLatestStatusUpdates deems latest. A dated row beats an undated one, rows for other tasks are
// ignored, and with no match the entry is removed. latestUpdateByTask mirrors the chosen createdAt
// and is absent for an undated row. Each call on a held task bumps the revision once.
TEST_F(MacDataStoreSnapshotTest, ApplyingStatusUpdatesKeepsTheLatestOfAHeldTask)
{
    fillForAlice();
    const TaskItem held = *store->state().activeTasks.begin();
    const auto update = [&](std::optional<Timestamp> createdAt, const QUuid &taskId) {
        StatusUpdate row;
        row.id = QUuid::createUuid();
        row.taskId = taskId;
        row.userId = bob;
        row.createdAt = createdAt;
        return row;
    };
    const StatusUpdate undated = update(std::nullopt, held.id);
    const StatusUpdate dated = update(noon(), held.id);
    const StatusUpdate otherTask = update(noon().addSeconds(60), QUuid::createUuid());

    const qint64 revision = store->revision();
    store->applyTaskStatusUpdates(held.id, {undated, dated, otherTask}, alice);
    EXPECT_EQ(store->state().latestStatusUpdateByTask.value(held.id), dated);
    EXPECT_EQ(store->state().latestUpdateByTask.value(held.id), noon());

    // A later call replaces rather than merges: given only the undated row, that row becomes
    // latest although a dated one was stored before.
    store->applyTaskStatusUpdates(held.id, {undated}, alice);
    EXPECT_EQ(store->state().latestStatusUpdateByTask.value(held.id), undated);
    EXPECT_FALSE(store->state().latestUpdateByTask.contains(held.id));

    store->applyTaskStatusUpdates(held.id, {otherTask}, alice);
    EXPECT_FALSE(store->state().latestStatusUpdateByTask.contains(held.id));
    EXPECT_EQ(store->revision(), revision + 3);

    // A task the store does not hold changes nothing.
    store->applyTaskStatusUpdates(otherTask.taskId.value(), {otherTask}, alice);
    EXPECT_EQ(store->revision(), revision + 3);
}

// When createdAt ties, the id whose text sorts later wins, whatever the input order. A task with
// no rows gives nullopt.
TEST_F(MacDataStoreSnapshotTest, LatestStatusUpdateBreaksDateTiesByIdText)
{
    const QUuid taskId = QUuid::createUuid();
    StatusUpdate low;
    low.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-00000000000A"));
    low.taskId = taskId;
    low.createdAt = noon();
    StatusUpdate high = low;
    high.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-00000000000B"));
    EXPECT_EQ(MacLatestStatusUpdates::latest({high, low}, taskId), high);
    EXPECT_EQ(MacLatestStatusUpdates::latest({low, high}, taskId), high);
    EXPECT_FALSE(MacLatestStatusUpdates::latest({low}, QUuid::createUuid()));
}
