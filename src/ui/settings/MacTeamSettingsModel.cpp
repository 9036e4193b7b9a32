/*
 * Holds the Team settings state for one organisation: the roster of active members and pending
 * invitees, external members, organisations inviting this one, the invite form, a load state and a
 * status line, all announced through the single changed signal. The roster comes from the
 * directory's active members and from a full fetch in performLoad; a revision counter lets a fetch
 * that raced a directory update keep the newer active members. Member actions run one at a time:
 * startMemberAction records the busy member and starts the body in the background, and each body
 * clears it through finishMemberAction. Coroutines that change state after a service call hold a
 * QPointer to the model and check it before touching state again.
 */
#include "ui/settings/MacTeamSettingsModel.h"

#include "ui/settings/MacSettingsNameOrder.h"
#include "ui/settings/MacTeamSettingsServices.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/TeamMemberActivity.h"
#include "services/workspace/MacSettingsError.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

// A profile with no status counts as active; only an explicit non-active status makes someone an
// invitee.
bool teamIsActive(const Profile &profile)
{
    return !profile.status || *profile.status == Profile::Status::active;
}

bool teamIsInvitee(const Profile &profile)
{
    return !teamIsActive(profile);
}

QString teamTrimmedLower(const QString &text)
{
    return text.trimmed().toLower();
}

// The user's sentence of a MacSettingsError, else the action's own.
QString teamFailureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        std::rethrow_exception(failure);
    } catch (const MacSettingsError &error) {
        return error.message();
    } catch (...) {
        return fallback;
    }
}

// A failed external-member or inviting-organisation fetch yields an empty list instead of an
// error, so only the profile fetch can make a load fail.
QCoro::Task<QList<TeamExternalMember>> teamExternalOrEmpty(std::shared_ptr<MacTeamSettingsServices> services)
{
    try {
        co_return co_await services->externalAPI.fetchExternalMembers();
    } catch (...) {
        co_return QList<TeamExternalMember>{};
    }
}

QCoro::Task<QList<InvitingOrganization>> teamInvitingOrEmpty(std::shared_ptr<MacTeamSettingsServices> services)
{
    try {
        co_return co_await services->externalAPI.fetchInvitingOrganizations();
    } catch (...) {
        co_return QList<InvitingOrganization>{};
    }
}

} // namespace

// The services sit behind a shared_ptr that each coroutine copies, so they outlive the model while
// a call is still in flight.
MacTeamSettingsModel::MacTeamSettingsModel(MacSettingsEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_services(std::make_shared<MacTeamSettingsServices>(*m_environment.client))
{
}

MacTeamSettingsModel::~MacTeamSettingsModel() = default;

void MacTeamSettingsModel::setInviteEmail(const QString &email)
{
    if (m_inviteEmail == email)
        return;
    m_inviteEmail = email;
    emit changed();
}

void MacTeamSettingsModel::setInviteKind(TeamInviteKind kind)
{
    if (m_inviteKind == kind)
        return;
    m_inviteKind = kind;
    emit changed();
}

bool MacTeamSettingsModel::canSendInvite() const
{
    // The address is trimmed and lower-cased, then must merely contain '@'. For example, " A@B "
    // passes and "ab" does not; nothing more is checked here.
    return !m_isSendingInvite && teamTrimmedLower(m_inviteEmail).contains(u'@');
}

int MacTeamSettingsModel::memberCount() const
{
    return static_cast<int>(std::count_if(m_members.begin(), m_members.end(), teamIsActive));
}

int MacTeamSettingsModel::managerCount() const
{
    // Counts role pm across the whole roster, invitees included, unlike memberCount.
    return static_cast<int>(std::count_if(m_members.begin(), m_members.end(),
                                          [](const Profile &p) { return p.role == Profile::Role::pm; }));
}

int MacTeamSettingsModel::pendingInviteCount() const
{
    // Counts every profile with an explicit non-active status.
    return static_cast<int>(std::count_if(m_members.begin(), m_members.end(), teamIsInvitee));
}

// Active people come before invitees, then names follow MacSettingsNameOrder.
bool MacTeamSettingsModel::rosterOrder(const Profile &a, const Profile &b)
{
    if (teamIsActive(a) != teamIsActive(b))
        return teamIsActive(a);
    return MacSettingsNameOrder::precedes(profile_names::displayName(a), profile_names::displayName(b));
}

// Builds one collator key per profile rather than one per comparison. stable_sort keeps the input
// order for equal keys, and the stored index maps back to the original profile. For example,
// [invitee Ann, active Zoe, active Bob] sorts to Bob, Zoe, Ann.
QList<Profile> MacTeamSettingsModel::sortedRoster(const QList<Profile> &profiles)
{
    struct Keyed {
        bool active;
        QCollatorSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(profiles.size()));
    for (qsizetype i = 0; i < profiles.size(); ++i)
        keyed.push_back(
            {teamIsActive(profiles[i]), MacSettingsNameOrder::sortKey(profile_names::displayName(profiles[i])), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.active != b.active)
            return a.active;
        return a.key.compare(b.key) < 0;
    });
    QList<Profile> sorted;
    sorted.reserve(profiles.size());
    for (const Keyed &k : keyed)
        sorted.append(profiles[k.index]);
    return sorted;
}

bool MacTeamSettingsModel::externalMemberOrder(const TeamExternalMember &a, const TeamExternalMember &b)
{
    // Accepted external members list first, then the rest, each group by display name.
    const bool aAccepted = a.membershipStatus == QStringLiteral("accepted");
    const bool bAccepted = b.membershipStatus == QStringLiteral("accepted");
    if (aAccepted != bAccepted)
        return aAccepted;
    return MacSettingsNameOrder::precedes(externalDisplayName(a), externalDisplayName(b));
}

bool MacTeamSettingsModel::invitingOrganizationOrder(const InvitingOrganization &a, const InvitingOrganization &b)
{
    // Pending invitations list first, then the rest, each group by organisation name.
    const bool aPending = a.status == QLatin1String("pending");
    const bool bPending = b.status == QLatin1String("pending");
    if (aPending != bPending)
        return aPending;
    return MacSettingsNameOrder::precedes(a.organizationName, b.organizationName);
}

// A blank name or the literal "Unknown" falls back to the email, then to "Unknown". For example,
// name "  " with email x@y gives x@y.
QString MacTeamSettingsModel::externalDisplayName(const TeamExternalMember &member)
{
    const QString name = member.name.trimmed();
    if (!name.isEmpty() && name != QLatin1String("Unknown"))
        return name;
    if (!member.email.isEmpty())
        return member.email;
    return QStringLiteral("Unknown");
}

// Takes the active list whole, then appends invitees from current whose id it does not contain;
// active entries in current that the new list lacks are dropped. For example, current [A active, P
// invitee] with active [A, B] gives [A, B, P].
QList<Profile> MacTeamSettingsModel::mergeRoster(const QList<Profile> &current, const QList<Profile> &activeMembers)
{
    QSet<QUuid> activeIds;
    for (const Profile &profile : activeMembers)
        activeIds.insert(profile.id);
    QList<Profile> merged = activeMembers;
    for (const Profile &profile : current) {
        if (teamIsInvitee(profile) && !activeIds.contains(profile.id))
            merged.append(profile);
    }
    return merged;
}

void MacTeamSettingsModel::primeFromDirectory(const DirectoryStore &directory)
{
    // Only an empty roster is primed, so a later call cannot overwrite fetched data.
    if (!m_members.isEmpty())
        return;
    m_authoritativeActiveMembers = directory.orgMembers();
    m_members = directory.orgMembers();
    emit changed();
}

void MacTeamSettingsModel::applyActiveMembers(const QList<Profile> &activeMembers)
{
    m_authoritativeActiveMembers = activeMembers;
    // The bump tells a performLoad already running that its fetched list predates these members.
    ++m_activeRosterRevision;
    m_members = mergeRoster(m_members, activeMembers);
    emit changed();
}

QCoro::Task<> MacTeamSettingsModel::loadIfNeeded(std::optional<QString> organizationName)
{
    // A missing or empty organisation name does nothing; the same organisation already loaded is
    // skipped.
    if (!organizationName || organizationName->isEmpty())
        co_return;
    if (m_loadedFor == organizationName && m_loadState.is(MacSettingsLoadState::Kind::loaded))
        co_return;
    co_await load(std::move(organizationName));
}

QCoro::Task<> MacTeamSettingsModel::reload(std::optional<QString> organizationName)
{
    if (!organizationName || organizationName->isEmpty())
        co_return;
    co_await load(std::move(organizationName));
}

QCoro::Task<> MacTeamSettingsModel::load(std::optional<QString> organizationName)
{
    // A load in flight is joined whatever organisation it was started for.
    if (!m_load.isRunning(0)) {
        // Only a fresh load reports loading, so a caller joining a running load does not reset the
        // state again.
        m_loadState = {MacSettingsLoadState::Kind::loading, {}};
        emit changed();
    }
    const QString name = organizationName.value_or(QString());
    // No temporary in an awaited expression: this compiler may destroy such a temporary twice.
    const auto start = [this, name] { return performLoad(name); };
    co_await m_load.run(0, start);
}

QCoro::Task<bool> MacTeamSettingsModel::performLoad(QString organizationName)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    const int startingRevision = m_activeRosterRevision;
    // Both side fetches are created before the profile fetch is awaited and only awaited after it,
    // so they can proceed alongside it.
    auto external = teamExternalOrEmpty(services);
    auto inviting = teamInvitingOrEmpty(services);
    QList<Profile> fetched;
    bool fetchFailed = false;
    try {
        fetched = co_await services->profiles.fetchOrganizationProfiles(organizationName);
    } catch (...) {
        fetchFailed = true;
    }
    const QList<TeamExternalMember> externalMembers = co_await std::move(external);
    const QList<InvitingOrganization> organizations = co_await std::move(inviting);
    // If the model is gone, nothing is touched; the result is true on every path.
    if (!self)
        co_return true;
    // On failure the previous roster and m_loadedFor stay, so loadIfNeeded will try again for this
    // organisation.
    if (fetchFailed) {
        m_loadState = MacSettingsLoadState::failed(QStringLiteral("Could not load your team. Try again in a moment."));
        emit changed();
        co_return true;
    }
    // If applyActiveMembers ran during the fetch, the revisions differ, and the fetched invitees
    // are merged with the newer active list rather than letting fetched active members overwrite
    // it.
    m_members =
        m_activeRosterRevision == startingRevision ? fetched : mergeRoster(fetched, m_authoritativeActiveMembers);
    m_rosterIsComplete = true;
    m_externalMembers = externalMembers;
    m_invitingOrganizations = organizations;
    m_loadedFor = organizationName;
    m_loadState = {MacSettingsLoadState::Kind::loaded, {}};
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS settings team loaded %1 member(s), %2 external, %3 inviting org(s)")
               .arg(fetched.size())
               .arg(externalMembers.size())
               .arg(organizations.size());
    emit changed();
    co_return true;
}

void MacTeamSettingsModel::report(const QString &text, bool isError)
{
    m_statusMessage = MacSettingsStatus::make(text, isError);
    emit changed();
}

void MacTeamSettingsModel::finishMemberAction(const MacSettingsStatus &status)
{
    m_statusMessage = status;
    m_busyMemberId.reset();
    emit changed();
}

void MacTeamSettingsModel::startMemberAction(const QUuid &memberId, const std::function<QCoro::Task<>()> &body)
{
    // One action at a time: a request made while another member is busy is dropped silently.
    if (m_busyMemberId)
        return;
    m_busyMemberId = memberId;
    emit changed();
    // The body is created only after the busy id is set and announced, so the UI marks the row
    // before any service call starts.
    zelvor::async::runInBackground(body(), zelvor::logging::AppLog::ui());
}

void MacTeamSettingsModel::changeRole(const Profile &member, Profile::Role role)
{
    if (m_busyMemberId)
        return;
    // An unset role counts as member, so choosing member for such a profile does nothing.
    if (member.role.value_or(Profile::Role::member) == role)
        return;
    // The local role changes first so the picker shows the new value while the call runs.
    for (Profile &profile : m_members) {
        if (profile.id == member.id)
            profile.role = role;
    }
    startMemberAction(member.id, [this, member, role] { return changeRoleNow(member, role); });
}

QCoro::Task<> MacTeamSettingsModel::changeRoleNow(Profile before, Profile::Role role)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    const QString name = profile_names::displayName(before);
    try {
        co_await services->roleAPI.updateRole(before.id, role);
    } catch (...) {
        if (!self)
            co_return;
        // Only this member's role goes back: a reload that landed meanwhile stays.
        for (Profile &profile : m_members) {
            if (profile.id == before.id)
                profile.role = before.role;
        }
        finishMemberAction(
            MacSettingsStatus::make(QStringLiteral("Could not change ") + name + QStringLiteral("'s role."), true));
        co_return;
    }
    if (!self)
        co_return;
    // Only pm reads as manager here; any other role is reported as member.
    const QString roleText = role == Profile::Role::pm ? QStringLiteral("manager") : QStringLiteral("member");
    finishMemberAction(MacSettingsStatus::make(name + QStringLiteral(" is now a ") + roleText, false));
}

void MacTeamSettingsModel::removeMember(const Profile &member, const QUuid &actorId)
{
    startMemberAction(member.id, [this, member, actorId] { return removeMemberNow(member, actorId); });
}

QCoro::Task<> MacTeamSettingsModel::removeMemberNow(Profile member, QUuid actorId)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    ActivityLogWriter *activityLog = m_environment.activityLog;
    const QString name = profile_names::displayName(member);
    try {
        co_await services->admin.removeMember(member.id);
    } catch (...) {
        if (!self)
            co_return;
        finishMemberAction(MacSettingsStatus::make(
            teamFailureText(std::current_exception(), QStringLiteral("Could not remove ") + name + u'.'), true));
        co_return;
    }
    // The activity is logged even if the model is gone, since only the writer pointer captured
    // earlier is needed.
    if (activityLog)
        logTeamMemberActivity(*activityLog, TeamMemberActivityAction::removed, member.id, member.name, actorId);
    if (!self)
        co_return;
    // The member leaves the local roster directly rather than through a reload.
    m_members.removeIf([&](const Profile &p) { return p.id == member.id; });
    finishMemberAction(MacSettingsStatus::make(name + QStringLiteral(" was removed from the organization"), false));
}

void MacTeamSettingsModel::resendInvite(const Profile &member)
{
    startMemberAction(member.id, [this, member] { return resendInviteNow(member); });
}

QCoro::Task<> MacTeamSettingsModel::resendInviteNow(Profile member)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    std::optional<QUuid> newUserId;
    try {
        newUserId = co_await services->admin.resendInvite(member.id);
    } catch (...) {
        if (!self)
            co_return;
        finishMemberAction(MacSettingsStatus::make(
            teamFailureText(std::current_exception(), QStringLiteral("Could not resend that invite.")), true));
        co_return;
    }
    if (!self)
        co_return;
    // The roster is reloaded only when the service returns a user id; otherwise the existing entry
    // stays.
    if (newUserId) {
        co_await reload(member.organizationName);
        if (!self)
            co_return;
    }
    // The message names the email when there is a non-empty one, else the display name.
    const QString target =
        member.email && !member.email->isEmpty() ? *member.email : profile_names::displayName(member);
    finishMemberAction(MacSettingsStatus::make(QStringLiteral("Invite sent again to ") + target, false));
}

void MacTeamSettingsModel::removeExternalMember(const TeamExternalMember &member)
{
    startMemberAction(member.id, [this, member] { return removeExternalMemberNow(member); });
}

QCoro::Task<> MacTeamSettingsModel::removeExternalMemberNow(TeamExternalMember member)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    const QString name = externalDisplayName(member);
    try {
        co_await services->admin.removeExternalMember(member.id);
    } catch (...) {
        if (!self)
            co_return;
        finishMemberAction(MacSettingsStatus::make(
            teamFailureText(std::current_exception(), QStringLiteral("Could not remove ") + name + u'.'), true));
        co_return;
    }
    if (!self)
        co_return;
    m_externalMembers.removeIf([&](const TeamExternalMember &m) { return m.id == member.id; });
    finishMemberAction(MacSettingsStatus::make(name + QStringLiteral(" no longer has external access"), false));
}

void MacTeamSettingsModel::resendExternalInvite(const TeamExternalMember &member,
                                                std::optional<QString> organizationName)
{
    startMemberAction(member.id,
                      [this, member, organizationName] { return resendExternalInviteNow(member, organizationName); });
}

QCoro::Task<> MacTeamSettingsModel::resendExternalInviteNow(TeamExternalMember member,
                                                            std::optional<QString> organizationName)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    try {
        co_await services->admin.resendExternalInvite(member.id);
    } catch (...) {
        if (!self)
            co_return;
        finishMemberAction(MacSettingsStatus::make(
            teamFailureText(std::current_exception(), QStringLiteral("Could not resend that invite.")), true));
        co_return;
    }
    if (!self)
        co_return;
    // A missing or empty organisation name makes this reload a no-op, yet success is still
    // reported.
    co_await reload(organizationName);
    if (!self)
        co_return;
    finishMemberAction(MacSettingsStatus::make(QStringLiteral("Invite sent again to ") + member.email, false));
}

void MacTeamSettingsModel::sendInvite(std::optional<QString> organizationName, const QUuid &actorId)
{
    // The address is normalised the same way canSendInvite checks it, and this normalised form is
    // what gets sent.
    const QString address = teamTrimmedLower(m_inviteEmail);
    if (!canSendInvite())
        return;
    // Stored emails are lower-cased but not trimmed before comparing with the trimmed address.
    const bool onTeam = std::any_of(m_members.begin(), m_members.end(),
                                    [&](const Profile &p) { return p.email && p.email->toLower() == address; });
    if (onTeam) {
        report(QStringLiteral("That person is already on the team."), true);
        return;
    }
    // The flag makes canSendInvite false until the coroutine clears it, blocking a second send.
    m_isSendingInvite = true;
    emit changed();
    zelvor::async::runInBackground(sendInviteNow(address, m_inviteKind, actorId, std::move(organizationName)),
                                   zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacTeamSettingsModel::sendInviteNow(QString address, TeamInviteKind kind, QUuid actorId,
                                                  std::optional<QString> organizationName)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    ActivityLogWriter *activityLog = m_environment.activityLog;
    DirectoryStore *directory = m_environment.directory;
    std::optional<InvitedMember> invited;
    try {
        invited = co_await services->externalAPI.invite(address, kind);
    } catch (...) {
        if (!self)
            co_return;
        self->m_isSendingInvite = false;
        self->report(teamFailureText(std::current_exception(), QStringLiteral("Could not send that invite.")), true);
        co_return;
    }
    // Only internal invites are logged, and logging happens even if the model has since been
    // destroyed.
    if (kind == TeamInviteKind::internalMember && invited && activityLog)
        logTeamMemberActivity(*activityLog, TeamMemberActivityAction::added, invited->id, invited->name, actorId);
    if (!self)
        co_return;
    // The form clears and success shows at once, but the flag stays set through the refreshes
    // below, so another send waits until they finish.
    self->m_inviteEmail.clear();
    self->report(QStringLiteral("Invite sent to ") + address, false);
    // External invites refresh the directory's external members before the team reload.
    if (kind == TeamInviteKind::externalMember && directory) {
        co_await directory->refreshExternalMembers();
        if (!self)
            co_return;
    }
    co_await self->reload(organizationName);
    if (!self)
        co_return;
    self->m_isSendingInvite = false;
    emit self->changed();
}

// Does not go through startMemberAction, so it sets no busy member and can overlap other actions.
// Accepting keeps the entry with status accepted, so it sorts after pending ones; declining
// removes it.
QCoro::Task<> MacTeamSettingsModel::answerInvitation(QString organizationName, bool accept)
{
    QPointer<MacTeamSettingsModel> self(this);
    const std::shared_ptr<MacTeamSettingsServices> services = m_services;
    try {
        co_await services->externalAPI.respondToInvitingOrganization(
            organizationName, accept ? InvitingOrganizationAction::accept : InvitingOrganizationAction::decline);
    } catch (...) {
        if (self)
            self->report(QStringLiteral("Could not answer that invitation."), true);
        co_return;
    }
    if (!self)
        co_return;
    if (accept) {
        for (InvitingOrganization &organization : m_invitingOrganizations) {
            if (organization.organizationName == organizationName)
                organization.status = QStringLiteral("accepted");
        }
        report(QStringLiteral("You joined ") + organizationName, false);
    } else {
        m_invitingOrganizations.removeIf(
            [&](const InvitingOrganization &o) { return o.organizationName == organizationName; });
        report(QStringLiteral("Declined ") + organizationName, false);
    }
}

#include "moc_MacTeamSettingsModel.cpp"
