// Profiles, the organisation row, its rename and its two settings against the local backend.
#include "WorkspaceBackendFixture.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/NotificationPreferences.h"
#include "services/workspace/OrganizationRepository.h"
#include "services/workspace/OrganizationSettingsAPIService.h"
#include "services/workspace/ProfileRepository.h"

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Collects ids in list order, so callers can check order or build sets from them.
QList<QUuid> idsOf(const QList<Profile> &profiles)
{
    QList<QUuid> ids;
    for (const Profile &profile : profiles)
        ids.append(profile.id);
    return ids;
}

// Compares neighbours by name text. A missing name counts as the empty string, so unnamed profiles
// must come before named ones.
void expectSortedByName(const QList<Profile> &profiles)
{
    for (qsizetype i = 1; i < profiles.size(); ++i)
        EXPECT_LE(profiles[i - 1].name.value_or(QString()), profiles[i].name.value_or(QString()));
}

using ProfileTest = WorkspaceBackendTest;
using OrganizationTest = WorkspaceBackendTest;

} // namespace

TEST_F(ProfileTest, ReadsProfilesByIdAndByOrganisation)
{
    ProfileRepository repo(owner());
    // The owner's fixture profile has this name. An unknown random id makes fetchProfile throw
    // rather than return nothing.
    EXPECT_EQ(run(repo.fetchProfile(ownerId())).name, QStringLiteral("Olivia Owner"));
    EXPECT_THROW(run(repo.fetchProfile(QUuid::createUuid())), BackendError);

    // The ids are repeated and out of order. Comparing as sets checks only which profiles come
    // back, not their order or how often each appears.
    const QList<Profile> byIds = run(repo.fetchProfiles({memberId(), ownerId(), memberId()}));
    const QList<QUuid> byIdsIds = idsOf(byIds);
    EXPECT_EQ(QSet<QUuid>(byIdsIds.begin(), byIdsIds.end()), (QSet<QUuid>{ownerId(), memberId()}));

    // All profiles of the organisation come back, pending and expired people included, sorted by
    // name.
    const QList<Profile> everyone = run(repo.fetchOrganizationProfiles(organization()));
    const QList<QUuid> everyoneIds = idsOf(everyone);
    for (const QUuid &id : {ownerId(), memberId(), pendingId(), expiredId()})
        EXPECT_TRUE(everyoneIds.contains(id));
    expectSortedByName(everyone);

    // Active members leave out the pending and expired people, and each profile returned has
    // active status.
    const QList<Profile> active = run(repo.fetchActiveMembers(organization()));
    EXPECT_TRUE(idsOf(active).contains(memberId()));
    EXPECT_FALSE(idsOf(active).contains(pendingId()));
    EXPECT_FALSE(idsOf(active).contains(expiredId()));
    for (const Profile &profile : active)
        EXPECT_EQ(profile.status, Profile::Status::active);
}

TEST_F(ProfileTest, ProjectManagersOfSeveralOrganisationsComeInOneListByName)
{
    // The service role sees both organisations.
    const QList<Profile> managers =
        run(ProfileRepository(service()).fetchProjectManagers({organization(), QStringLiteral("Harborview Studio")}));
    EXPECT_TRUE(idsOf(managers).contains(ownerId()));
    EXPECT_TRUE(idsOf(managers).contains(DemoBackend::maya));
    EXPECT_FALSE(idsOf(managers).contains(DemoBackend::theo));
    for (const Profile &profile : managers) {
        EXPECT_EQ(profile.role, Profile::Role::pm);
        EXPECT_EQ(profile.status, Profile::Status::active);
    }
    expectSortedByName(managers);

    // An unreachable client still returns empty lists for empty input, so empty input must finish
    // before any request is sent.
    auto offline = unreachableClient();
    ProfileRepository offlineRepo(*offline);
    EXPECT_TRUE(run(offlineRepo.fetchProjectManagers({})).isEmpty());
    EXPECT_TRUE(run(offlineRepo.fetchProfiles({})).isEmpty());
}

TEST_F(ProfileTest, WritesTheTimeZoneAndOneSwitchAtATime)
{
    ProfileRepository repo(member());
    EXPECT_EQ(run(repo.updateTimezone(memberId(), QStringLiteral("Europe/Paris"))).timezone,
              QStringLiteral("Europe/Paris"));
    // An empty QString sets the stored time zone back to empty.
    EXPECT_EQ(run(repo.updateTimezone(memberId(), QString())).timezone, QString());

    const Profile before = run(repo.fetchProfile(memberId()));
    // Names one column by family and category: the email status switch.
    const NotificationPreferenceColumn emailStatus{NotificationPreferenceColumn::Family::email,
                                                   NotificationPreferenceColumn::Category::status};
    const Profile off = run(repo.updateNotificationPreference(memberId(), emailStatus, false));
    EXPECT_EQ(off.emailStatus, false);
    // Comparing the whole profile with the earlier read, changed only in emailStatus, shows the
    // write touched just that switch.
    Profile expected = before;
    expected.emailStatus = false;
    EXPECT_EQ(off, expected);
    EXPECT_FALSE(NotificationPreferences::fromProfile(off, NotificationPreferences::Family::email).status);
    // A switch never written counts as on.
    EXPECT_EQ(off.pushTrackers, std::nullopt);
    EXPECT_TRUE(NotificationPreferences::fromProfile(off, NotificationPreferences::Family::push).trackers);
    EXPECT_EQ(run(repo.updateNotificationPreference(memberId(), emailStatus, true)).emailStatus, true);

    // Another person's profile is not theirs to change.
    EXPECT_THROW(run(repo.updateTimezone(ownerId(), QStringLiteral("Asia/Tokyo"))), BackendError);
    EXPECT_NE(run(ProfileRepository(owner()).fetchProfile(ownerId())).timezone, QStringLiteral("Asia/Tokyo"));
}

TEST_F(OrganizationTest, ReadsTheOrganisationRowByName)
{
    OrganizationRepository repo(member());
    // fetchOrganization returns an optional. A name without a row gives nullopt rather than an
    // exception.
    const std::optional<Organization> row = run(repo.fetchOrganization(organization()));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->name, organization());
    EXPECT_EQ(row->createdBy, ownerId());
    EXPECT_EQ(run(repo.fetchOrganization(organization() + QStringLiteral(" nope"))), std::nullopt);
}

TEST_F(OrganizationTest, RenameRefusalsCarryTheirReason)
{
    using Kind = OrganizationRenameRefusal::Kind;
    // Runs one rename and returns its refusal kind, or nullopt when it was not refused, so an
    // unexpected success fails the comparison.
    const auto refusalOf = [](zelvor::backend::BackendClient &client, const QString &current, const QString &next) {
        const OrganizationRenameOutcome outcome = run(OrganizationRepository(client).renameOrganization(current, next));
        return outcome.refusal() ? outcome.refusal()->kind() : std::optional<Kind>();
    };
    const QString org = organization();
    // Each call triggers one refusal: a member who is not the owner, a name that is not the
    // owner's organisation, whitespace only, 101 characters, punctuation only, and a case-only
    // variant of the demo workspace name.
    EXPECT_EQ(refusalOf(member(), org, QStringLiteral("Taken over")), Kind::notOwner);
    EXPECT_EQ(refusalOf(owner(), org + QStringLiteral(" old"), QStringLiteral("Other")), Kind::notYourOrganization);
    EXPECT_EQ(refusalOf(owner(), org, QStringLiteral("   ")), Kind::nameEmpty);
    EXPECT_EQ(refusalOf(owner(), org, QString(101, u'x')), Kind::nameTooLong);
    EXPECT_EQ(refusalOf(owner(), org, QStringLiteral("!!! ???")), Kind::nameNotAddressable);
    EXPECT_EQ(refusalOf(owner(), org, QStringLiteral("harborview studio")), Kind::nameTaken);

    // Without a session the backend does not even run the procedure.
    auto signedOut = DemoBackend::client();
    EXPECT_THROW(run(OrganizationRepository(*signedOut).renameOrganization(org, QStringLiteral("Other"))),
                 BackendError);

    // A new person without an organisation signs in; the rename is refused as noOrganization
    // rather than thrown.
    const QString email = uniqueEmail(QStringLiteral("loner"));
    createPerson(QStringLiteral("Lou Loner"), std::nullopt, email, password());
    auto loner = signIn(email, password());
    EXPECT_EQ(refusalOf(*loner, org, QStringLiteral("Other")), Kind::noOrganization);
}

TEST_F(OrganizationTest, TheOwnerRenamesAndEveryReferenceFollows)
{
    OrganizationRepository repo(owner());
    const QString original = organization();
    const QString renamed = unique(QStringLiteral("Renamed Tests"));
    // The leading spaces are trimmed, so the success carries the bare new name.
    const OrganizationRenameOutcome outcome = run(repo.renameOrganization(original, QStringLiteral("  ") + renamed));
    EXPECT_EQ(outcome, OrganizationRenameOutcome::success(renamed));
    // The member's profile follows the rename, and the row is found under the new name.
    EXPECT_EQ(run(ProfileRepository(member()).fetchProfile(memberId())).organizationName, renamed);
    EXPECT_TRUE(run(repo.fetchOrganization(renamed)).has_value());

    // Back to the name the other tests use.
    EXPECT_EQ(run(repo.renameOrganization(renamed, original)), OrganizationRenameOutcome::success(original));
}

TEST_F(OrganizationTest, ManagersChangeTheCheckInsSettingsThroughTheWebApplication)
{
    // Settings are written through the API service and read back from the organisation row through
    // the repository, both as the owner.
    OrganizationSettingsAPIService settings(owner());
    OrganizationRepository repo(owner());
    run(settings.setCheckInsEnabled(false));
    EXPECT_FALSE(run(repo.fetchOrganization(organization()))->checkInsEnabled);
    run(settings.setCheckInsEnabled(true));
    EXPECT_TRUE(run(repo.fetchOrganization(organization()))->checkInsEnabled);

    const CheckInsPageNoteResponse saved = run(settings.saveCheckInsPageNote(QStringLiteral("Say what blocks you.")));
    // The response carries a true flag together with the note as stored.
    EXPECT_EQ(saved, (CheckInsPageNoteResponse{true, QStringLiteral("Say what blocks you.")}));
    EXPECT_EQ(run(repo.fetchOrganization(organization()))->checkInsPageNote, QStringLiteral("Say what blocks you."));

    // A member's change must throw. ADD_FAILURE records the case where it does not, and the thrown
    // error must carry status 403.
    try {
        run(OrganizationSettingsAPIService(member()).setCheckInsEnabled(false));
        ADD_FAILURE() << "a member changed the check-ins switch";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.httpStatus(), 403);
    }
    // The refused change left the switch on.
    EXPECT_TRUE(run(repo.fetchOrganization(organization()))->checkInsEnabled);

    // Without a session the service fails with SessionMissing rather than an HTTP status.
    auto signedOut = DemoBackend::client();
    try {
        run(OrganizationSettingsAPIService(*signedOut).saveCheckInsPageNote(QStringLiteral("x")));
        ADD_FAILURE() << "a note was saved without a session";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::SessionMissing);
    }
}
