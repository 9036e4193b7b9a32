/*
 * Tests DirectoryStore's guards against an in-memory profile source supplied by
 * InMemoryDirectoryTest. That source's shared state counts requests, records what was asked for,
 * and can be told to fail. hold installs a gate event and release sets it. While held, loads stay
 * unanswered, so a test can reset the store or switch user mid-load and then see the late result
 * discarded. Other tests check which calls skip the source: known or in-flight ids, filled
 * organisation lists, an unchanged time zone and repeated manager organisations. A final test
 * checks that the signed-in avatar follows only the latest address.
 */
#include "ImageServer.h"
#include "InMemoryDirectoryTest.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/CancelledError.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::async::AsyncEvent;
using zelvor::async::blockingWait;

namespace {

const QString acme = QStringLiteral("Acme");

// Builds an active profile with a fresh random id, in Acme as a plain member unless told
// otherwise.
Profile person(const QString &name, std::optional<QString> organization = acme,
               Profile::Role role = Profile::Role::member)
{
    Profile profile;
    profile.id = QUuid::createUuid();
    profile.name = name;
    profile.organizationName = std::move(organization);
    profile.role = role;
    profile.status = Profile::Status::active;
    return profile;
}

// Builds a project with a random id. Organisation, member ids and the personal flag vary per test.
Project project(std::optional<QString> organization, QList<QUuid> members = {}, bool personal = false)
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QStringLiteral("Launch");
    p.organizationName = std::move(organization);
    p.memberIds = std::move(members);
    p.isPersonal = personal;
    return p;
}

// The loads' generation guard and their skip rules, against a profile source held in memory.
class DirectoryLoads : public InMemoryDirectoryTest {
protected:
    // Puts the profile into the source's rows so a fetch can find it, without adding it to the
    // store.
    Profile known(const QString &name)
    {
        Profile profile = person(name);
        state->rows.insert(profile.id, profile);
        return profile;
    }

    void hold() { state->gate = std::make_shared<AsyncEvent>(); }
    void release()
    {
        // The gate is moved out of state before it is set, so state holds no gate afterwards and
        // later loads are not held.
        auto gate = std::move(state->gate);
        gate->set();
    }
};

TEST_F(DirectoryLoads, PrefetchAsksOnlyForUnknownIdsNotAlreadyOnTheWay)
{
    const Profile ana = known(QStringLiteral("Ana"));
    // The first prefetch fetches ana. The second finds her known and sends nothing.
    blockingWait(store.prefetchProfiles({ana.id}));
    EXPECT_EQ(state->profileRequests, 1);
    blockingWait(store.prefetchProfiles({ana.id}));
    EXPECT_EQ(state->profileRequests, 1) << "known ids cost no request";

    const Profile ben = known(QStringLiteral("Ben"));
    hold();
    auto first = store.prefetchProfiles({ben.id});
    // While ben's fetch is held, this call finds ben in flight and ana known, so it sends no
    // request of its own.
    auto second = store.prefetchProfiles({ben.id, ana.id});
    EXPECT_EQ(store.inflightProfileIds(), QSet<QUuid>{ben.id});
    release();
    blockingWait(std::move(first));
    blockingWait(std::move(second));
    EXPECT_EQ(state->profileRequests, 2) << "the overlapping call asked for nothing";
    EXPECT_TRUE(store.profilesById().contains(ben.id));
    EXPECT_TRUE(store.inflightProfileIds().isEmpty());
}

TEST_F(DirectoryLoads, APrefetchThatOutlivesTheResetStoresNothing)
{
    const Profile ana = known(QStringLiteral("Ana"));
    hold();
    // The prefetch is held across reset. Once released, its result is discarded and its id leaves
    // the in-flight set.
    auto prefetch = store.prefetchProfiles({ana.id});
    store.reset();
    release();
    blockingWait(std::move(prefetch));
    EXPECT_FALSE(store.profilesById().contains(ana.id));
    EXPECT_TRUE(store.inflightProfileIds().isEmpty());
}

TEST_F(DirectoryLoads, RevokedAccessEmptiesEverythingAndRefusesRowsUntilActivation)
{
    const Profile ana = known(QStringLiteral("Ana"));
    blockingWait(store.activate(person(QStringLiteral("Mia"))));
    // Profiles survive reset. invalidateAuthorization clears them and refuses merges until a user
    // is activated again.
    store.mergeProfiles({ana});
    store.reset();
    EXPECT_TRUE(store.profilesById().contains(ana.id)) << "sign-out keeps the people met";
    EXPECT_FALSE(store.currentUserProfile());

    store.invalidateAuthorization();
    EXPECT_TRUE(store.profilesById().isEmpty());
    store.mergeProfiles({ana});
    EXPECT_TRUE(store.profilesById().isEmpty());

    blockingWait(store.activate(person(QStringLiteral("Mia"))));
    store.mergeProfiles({ana});
    EXPECT_TRUE(store.profilesById().contains(ana.id));
}

TEST_F(DirectoryLoads, LoadMissingProfilesAnswersKnownIdsAndFailsWhenTheUserChanged)
{
    const Profile ana = known(QStringLiteral("Ana"));
    store.mergeProfiles({ana});
    // A known id is answered from the store with no request.
    EXPECT_EQ(blockingWait(store.loadMissingProfiles({ana.id})), QList<Profile>{ana});
    EXPECT_EQ(state->profileRequests, 0);

    const Profile ben = known(QStringLiteral("Ben"));
    hold();
    auto load = store.loadMissingProfiles({ben.id});
    // Activating another user while ben's load is held makes that load throw CancelledError and
    // store nothing.
    blockingWait(store.activate(person(QStringLiteral("Someone else"))));
    release();
    EXPECT_THROW(blockingWait(std::move(load)), zelvor::async::CancelledError);
    EXPECT_FALSE(store.profilesById().contains(ben.id));
}

TEST_F(DirectoryLoads, LoadCurrentUserWritesTheComputersZoneOnlyWhenItDiffers)
{
    Profile mia = known(QStringLiteral("Mia"));
    // A row already holding the device zone, which these checks show to be Europe/Berlin, needs no
    // write. A row with no zone gets one write, and the loaded profile carries the new zone.
    state->rows[mia.id].timezone = QStringLiteral("Europe/Berlin");
    blockingWait(store.loadCurrentUser(mia.id));
    EXPECT_EQ(state->timezoneWrites, 0);
    ASSERT_TRUE(store.currentUserProfile());

    state->rows[mia.id].timezone.reset();
    blockingWait(store.loadCurrentUser(mia.id));
    EXPECT_EQ(state->timezoneWrites, 1);
    EXPECT_EQ(store.currentUserProfile()->timezone, QStringLiteral("Europe/Berlin"));

    state->rows[mia.id].timezone = QStringLiteral("Asia/Tokyo");
    state->rows[mia.id].name = QStringLiteral("Mia B.");
    // With a differing zone and failing writes, the load still keeps the freshly read row, and
    // completion actors stay authorised.
    state->failWrites = true;
    blockingWait(store.loadCurrentUser(mia.id));
    EXPECT_EQ(store.currentUserProfile()->name, QStringLiteral("Mia B.")) << "a failed zone write keeps the row read";
    EXPECT_TRUE(store.completionActorCache().isAuthorized);
}

TEST_F(DirectoryLoads, ReconcileEmptiesTheListsOnlyWhenTheOrganisationChanges)
{
    Profile mia = person(QStringLiteral("Mia"));
    // Renaming the user keeps the member list. Dropping the organisation empties the list and its
    // marker.
    blockingWait(store.reconcileCurrentUser(mia, std::nullopt));
    state->members = {mia};
    ASSERT_TRUE(blockingWait(store.loadOrganizationMembers(acme, false)));

    mia.name = QStringLiteral("Mia B.");
    blockingWait(store.reconcileCurrentUser(mia, std::nullopt));
    EXPECT_EQ(store.orgMembers().size(), 1);
    EXPECT_EQ(store.loadedOrgName(), acme);

    mia.organizationName.reset();
    blockingWait(store.reconcileCurrentUser(mia, std::nullopt));
    EXPECT_TRUE(store.orgMembers().isEmpty());
    EXPECT_FALSE(store.loadedOrgName());
}

TEST_F(DirectoryLoads, OrganisationMembersAreFetchedOnlyWhenTheMarkerOrTheListSaysSo)
{
    // An empty organisation name fetches nothing and reports failure.
    EXPECT_FALSE(blockingWait(store.loadOrganizationMembers(QString(), true)));
    EXPECT_EQ(state->memberRequests, 0);

    EXPECT_TRUE(blockingWait(store.loadOrganizationMembers(acme, false)));
    EXPECT_EQ(state->memberRequests, 1);
    // A loaded but empty list is fetched again. Once a list has members, the same organisation
    // without force is answered with no request, so the count stays 3.
    EXPECT_TRUE(blockingWait(store.loadOrganizationMembers(acme, false)));
    EXPECT_EQ(state->memberRequests, 2) << "an empty list is fetched again";

    state->members = {person(QStringLiteral("Ana"))};
    blockingWait(store.loadOrganizationMembers(acme, false));
    EXPECT_TRUE(blockingWait(store.loadOrganizationMembers(acme, false)));
    EXPECT_EQ(state->memberRequests, 3);

    state->fail = true;
    // A forced fetch for another organisation fails. Acme's list and marker stay in place.
    EXPECT_FALSE(blockingWait(store.loadOrganizationMembers(QStringLiteral("Other"), true)));
    EXPECT_EQ(store.loadedOrgName(), acme) << "a failed fetch keeps the list and its marker";
}

TEST_F(DirectoryLoads, ManagerListsAskForEachTeamOrganisationOnceAsStored)
{
    state->managers = {person(QStringLiteral("Mia"), acme, Profile::Role::pm)};
    // The forced call fetches managers for Acme.
    EXPECT_TRUE(blockingWait(store.loadProjectManagerProfiles({project(acme)}, true)));
    EXPECT_EQ(store.projectManagerProfiles().size(), 1);

    EXPECT_TRUE(
        blockingWait(store.loadProjectManagerProfiles({project(acme, {}, true), project(QStringLiteral(" "))}, false)));
    EXPECT_TRUE(store.projectManagerProfiles().isEmpty());
    EXPECT_TRUE(store.loadedProjectManagerOrganizations().isEmpty());
    EXPECT_EQ(state->managerRequests, 1) << "no team organisation, no request";

    EXPECT_TRUE(blockingWait(
        store.loadProjectManagerProfiles({project(QStringLiteral(" Acme")), project(acme), project(acme)}, false)));
    EXPECT_EQ(state->requestedOrganizations.last(), (QList<QString>{" Acme", "Acme"}));
    // The same two organisations in another order, with the list already filled, send nothing.
    EXPECT_TRUE(
        blockingWait(store.loadProjectManagerProfiles({project(acme), project(QStringLiteral(" Acme"))}, false)));
    EXPECT_EQ(state->managerRequests, 2) << "the same organisations with a filled list cost nothing";
}

TEST_F(DirectoryLoads, RefreshForgetsFormerManagersOnlyWhenBothListsLoaded)
{
    const Profile user = person(QStringLiteral("Mia"), acme, Profile::Role::pm);
    const Profile former = person(QStringLiteral("Fay"), acme, Profile::Role::pm);
    blockingWait(store.activate(user));
    state->members = {user, former};
    state->managers = {user, former};
    const QList<Project> projects{project(acme, {user.id, former.id})};
    // The first refresh loads both people. fail then makes the next refresh's loads fail.
    blockingWait(store.refreshOrganizationAndManagers(acme, projects));
    ASSERT_TRUE(store.profilesById().contains(former.id));

    // Fay left the organisation: neither list nor a re-fetch returns her.
    state->members = {user};
    state->managers = {user};
    state->fail = true;
    blockingWait(store.refreshOrganizationAndManagers(acme, projects));
    EXPECT_TRUE(store.profilesById().contains(former.id)) << "failed loads remove nobody";

    state->fail = false;
    QSignalSpy spy(&store, &DirectoryStore::profilesByIdChanged);
    // With both lists loaded and neither holding Fay, her profile is dropped. Her id is still
    // requested again because she is a member of the team project.
    blockingWait(store.refreshOrganizationAndManagers(acme, projects));
    EXPECT_FALSE(store.profilesById().contains(former.id));
    EXPECT_TRUE(store.profilesById().contains(user.id));
    EXPECT_TRUE(state->requestedIds.last().contains(former.id)) << "managers on team projects are checked again";
    EXPECT_GE(spy.count(), 1);
}

TEST_F(DirectoryLoads, AResultForAnEarlierUserIsDropped)
{
    blockingWait(store.activate(person(QStringLiteral("Mia"))));
    state->members = {person(QStringLiteral("Ana"))};
    hold();
    // The member load is held while a different user is activated. On release it reports failure
    // and leaves the list and marker empty.
    auto load = store.loadOrganizationMembers(acme, true);
    blockingWait(store.activate(person(QStringLiteral("Other user"))));
    release();
    EXPECT_FALSE(blockingWait(std::move(load)));
    EXPECT_TRUE(store.orgMembers().isEmpty());
    EXPECT_FALSE(store.loadedOrgName());
}

TEST_F(DirectoryLoads, TheSignedInAvatarFollowsTheLatestAddress)
{
    ImageServer server;
    const QString first = server.url(QStringLiteral("/first.png")).toString();
    // Spaces and a newline around the address are trimmed before it is recorded and fetched.
    // Asking for the same address again sends no second request.
    blockingWait(store.loadCurrentUserAvatar(QStringLiteral("  ") + first + QStringLiteral("\n")));
    ASSERT_TRUE(store.currentUserAvatar());
    EXPECT_EQ(store.loadedAvatarURLString(), first);
    blockingWait(store.loadCurrentUserAvatar(first));
    EXPECT_EQ(server.requests(QStringLiteral("/first.png")), 1);

    // A slow answer for an address that was replaced meanwhile does not overwrite the newer state.
    server.hold(QStringLiteral("/slow.png"));
    // The slow address is replaced by a non-picture address before its answer arrives. The late
    // image is discarded, and the newer address stays recorded.
    auto slow = store.loadCurrentUserAvatar(server.url(QStringLiteral("/slow.png")).toString());
    blockingWait(store.loadCurrentUserAvatar(QStringLiteral("not a picture address")));
    EXPECT_FALSE(store.currentUserAvatar());
    server.release(QStringLiteral("/slow.png"));
    blockingWait(std::move(slow));
    EXPECT_FALSE(store.currentUserAvatar());
    EXPECT_EQ(store.loadedAvatarURLString(), QStringLiteral("not a picture address"));

    QSignalSpy cleared(&store, &DirectoryStore::currentUserAvatarChanged);
    // Clearing with no address emits one change. A later empty string changes nothing, because no
    // address is loaded.
    blockingWait(store.loadCurrentUserAvatar(std::nullopt));
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(store.loadedAvatarURLString());
    blockingWait(store.loadCurrentUserAvatar(QString()));
    EXPECT_EQ(cleared.count(), 1) << "nothing to clear when no address was loaded";
}

} // namespace
