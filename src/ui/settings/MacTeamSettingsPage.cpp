/*
 * Turns the team model's state into the texts, flags and row lists the Team page binds to, and
 * hands the page's actions back to the model. The constructor connects refresh to the model's
 * changed signal and to the directory's current-profile change, then refreshes once. Refresh
 * rebuilds the three row models and then emits changed, so every NOTIFY property reads fresh
 * values. Actions arrive as row id strings, are looked up in the model's current lists, and do
 * nothing when no entry matches. The organisation name is read from the directory's current
 * profile each time it is needed, so it follows profile changes without being kept here.
 */
#include "ui/settings/MacTeamSettingsPage.h"

#include "ui/settings/MacTeamSettingsModel.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/AvatarAddress.h"
#include "services/directory/DirectoryStore.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QVariantMap>

#include <algorithm>

namespace {

// The first character people see in the name (one grapheme), upper-cased.
QString externalInitial(const QString &name)
{
    // Grapheme boundaries keep a base letter and its combining marks together, so a name whose
    // first letter is built from two code units yields a two-unit initial rather than a bare base
    // letter.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    // A negative result means no boundary was found; the whole name is then taken, which for an
    // empty name gives an empty initial.
    return name.left(end < 0 ? name.size() : end).toUpper();
}

} // namespace

MacTeamSettingsPage::MacTeamSettingsPage(MacTeamSettingsModel &model, DirectoryStore *directory, QUuid userId,
                                         QObject *parent)
    : QObject(parent), m_model(model), m_directory(directory), m_userId(userId)
{
    connect(&m_model, &MacTeamSettingsModel::changed, this, &MacTeamSettingsPage::refresh);
    // The directory is optional; without it only model changes trigger a refresh, and
    // organizationName() is always empty.
    if (m_directory)
        connect(m_directory, &DirectoryStore::currentUserProfileChanged, this, &MacTeamSettingsPage::refresh);
    // Fills the row models at once, so the page has rows before the model first signals a change.
    refresh();
}

void MacTeamSettingsPage::refresh()
{
    // The rows are replaced before changed is emitted, so properties re-read on that signal see
    // the same state as the lists.
    m_roster.setRows(rosterRows());
    m_externalMembers.setRows(externalRows(m_model.externalMembers(), m_model.busyMemberId()));
    m_invitingOrganizations.setRows(invitingRows(m_model.invitingOrganizations()));
    emit changed();
}

std::optional<QString> MacTeamSettingsPage::organizationName() const
{
    // No directory, or no current profile yet, means no organisation name.
    if (!m_directory || !m_directory->currentUserProfile())
        return std::nullopt;
    return m_directory->currentUserProfile()->organizationName;
}

QString MacTeamSettingsPage::organizationLabel() const
{
    // A missing, empty or whitespace-only name all fall back to the generic label.
    const QString name = organizationName().value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("your organization") : name;
}

QString MacTeamSettingsPage::subtitle() const
{
    return QStringLiteral("Everyone in ") + organizationLabel()
        + QStringLiteral(". Managers can invite people and change what each person can do.");
}

QString MacTeamSettingsPage::memberCountText() const
{
    return QString::number(m_model.memberCount());
}

QString MacTeamSettingsPage::managerCountText() const
{
    return QString::number(m_model.managerCount());
}

QString MacTeamSettingsPage::pendingCountText() const
{
    // Until the model marks its roster complete, the pending figure is not shown as a number; an
    // em dash is shown instead.
    return m_model.rosterIsComplete() ? QString::number(m_model.pendingInviteCount()) : QStringLiteral("\u2014");
}

QString MacTeamSettingsPage::membersDetail() const
{
    // A failed load replaces the help text with the load state's own message.
    if (m_model.loadState().is(MacSettingsLoadState::Kind::failed))
        return m_model.loadState().message;
    return QStringLiteral("Managers can change roles and remove people. You cannot change your own role.");
}

QString MacTeamSettingsPage::inviteEmail() const
{
    return m_model.inviteEmail();
}

void MacTeamSettingsPage::setInviteEmail(const QString &email)
{
    m_model.setInviteEmail(email);
}

QString MacTeamSettingsPage::inviteKind() const
{
    return rawValue(m_model.inviteKind());
}

void MacTeamSettingsPage::setInviteKind(const QString &raw)
{
    // Any string other than the external kind's raw value selects an internal invite, so an
    // unknown value falls back to internal.
    m_model.setInviteKind(raw == rawValue(TeamInviteKind::externalMember) ? TeamInviteKind::externalMember
                                                                          : TeamInviteKind::internalMember);
}

QVariantList MacTeamSettingsPage::inviteKindOptions()
{
    // The order here is the order of the picker: Internal first, then External.
    return {QVariantMap{{QStringLiteral("value"), rawValue(TeamInviteKind::internalMember)},
                        {QStringLiteral("title"), QStringLiteral("Internal")}},
            QVariantMap{{QStringLiteral("value"), rawValue(TeamInviteKind::externalMember)},
                        {QStringLiteral("title"), QStringLiteral("External")}}};
}

bool MacTeamSettingsPage::canSendInvite() const
{
    return m_model.canSendInvite();
}

bool MacTeamSettingsPage::isSendingInvite() const
{
    return m_model.isSendingInvite();
}

QString MacTeamSettingsPage::sendLabel() const
{
    return m_model.isSendingInvite() ? QStringLiteral("Sending\u2026") : QStringLiteral("Send invite");
}

bool MacTeamSettingsPage::showsLoadingRow() const
{
    // The loading row shows only while nothing is in the roster yet; a roster already filled hides
    // it even during a load.
    return m_model.members().isEmpty() && m_model.loadState().is(MacSettingsLoadState::Kind::loading);
}

bool MacTeamSettingsPage::showsEmptyRow() const
{
    // An empty roster that is not loading shows the empty row, which also covers a failed first
    // load.
    return m_model.members().isEmpty() && !showsLoadingRow();
}

QVariant MacTeamSettingsPage::status() const
{
    const auto &status = m_model.statusMessage();
    // No status gives an invalid QVariant, which the page reads as nothing to show.
    if (!status)
        return {};
    // The status id travels with the text, so two outcomes with the same text are still different
    // values.
    return QVariantMap{{QStringLiteral("id"), status->id.toString()},
                       {QStringLiteral("text"), status->text},
                       {QStringLiteral("isError"), status->isError}};
}

QList<MacTeamRosterRow> MacTeamSettingsPage::rosterRows() const
{
    return rosterRows(m_model.members(), m_userId, m_model.busyMemberId());
}

QList<MacTeamRosterRow> MacTeamSettingsPage::rosterRows(const QList<Profile> &members, const QUuid &userId,
                                                        const std::optional<QUuid> &busy)
{
    // sortedRoster works on a copy; the model's list keeps its own order.
    const QList<Profile> people = MacTeamSettingsModel::sortedRoster(members);
    QList<MacTeamRosterRow> rows;
    rows.reserve(people.size());
    for (const Profile &person : std::as_const(people)) {
        MacTeamRosterRow row;
        // QUuid::fromString in member() accepts this brace-less form, so ids round-trip between
        // rows and actions.
        row.id = person.id.toString(QUuid::WithoutBraces);
        row.name = profile_names::displayName(person);
        row.avatar = person.avatar.value_or(QString());
        row.email = person.email.value_or(QString());
        // A person known only by their address shows it once, as the name.
        if (row.email != row.name)
            row.emailLine = row.email;
        row.isSelf = person.id == userId;
        // A profile with no status counts as active: no pill, no resend, and a role menu if it is
        // not the user.
        const Profile::Status status = person.status.value_or(Profile::Status::active);
        if (status == Profile::Status::pending) {
            row.statusPill = QStringLiteral("Pending");
            row.statusTint = QStringLiteral("warning");
        } else if (status == Profile::Status::expired) {
            row.statusPill = QStringLiteral("Expired");
            row.statusTint = QStringLiteral("danger");
        }
        // Any status other than active can be resent, which covers both pending and expired
        // invitees.
        row.canResend = status != Profile::Status::active;
        row.roleIsManager = person.role == Profile::Role::pm;
        // Index 0 is Manager and 1 is Member, matching changeRole's mapping; every role other than
        // pm is shown as Member.
        row.roleIndex = row.roleIsManager ? 0 : 1;
        row.roleText = row.roleIsManager ? QStringLiteral("Manager") : QStringLiteral("Member");
        // Only other, active people get a role menu; invitees keep their role until they join.
        row.showsRoleMenu = !row.isSelf && status == Profile::Status::active;
        row.canRemove = !row.isSelf;
        // Comparing the optional with the id is true only when a busy member is set and it is this
        // person.
        row.isBusy = busy == person.id;
        row.removeHelp = QStringLiteral("Remove ") + row.name + QStringLiteral(" from the organization");
        row.removeTitle = QStringLiteral("Remove ") + row.name + u'?';
        rows.append(row);
    }
    return rows;
}

QString MacTeamSettingsPage::removeMessage() const
{
    return QStringLiteral("They lose access to this organization and are taken off every project and task in it. "
                          "This cannot be undone.");
}

std::optional<Profile> MacTeamSettingsPage::member(const QString &id) const
{
    const QUuid uuid = QUuid::fromString(id);
    for (const Profile &person : m_model.members()) {
        if (person.id == uuid)
            return person;
    }
    return std::nullopt;
}

void MacTeamSettingsPage::mount()
{
    // The rows are built here only to log how many are already on hand when the page mounts.
    const QList<MacTeamRosterRow> rows = rosterRows();
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS Team settings mounted, warm %1, rows %2, roster complete %3")
               .arg(int(!rows.isEmpty()))
               .arg(rows.size())
               .arg(int(m_model.rosterIsComplete()));
    // Coroutine arguments are named values: this compiler destroys a temporary argument twice.
    const std::optional<QString> organization = organizationName();
    // The load is started and not awaited here; loadIfNeeded returns at once when this
    // organisation is already loaded.
    zelvor::async::runInBackground(m_model.loadIfNeeded(organization), zelvor::logging::AppLog::ui());
}

void MacTeamSettingsPage::sendInvite()
{
    // The organisation name is read at send time, so it follows the current profile.
    m_model.sendInvite(organizationName(), m_userId);
}

void MacTeamSettingsPage::changeRole(const QString &id, int roleIndex)
{
    // An id not in the roster does nothing; any index other than 0 asks for the member role.
    if (const auto person = member(id))
        m_model.changeRole(*person, roleIndex == 0 ? Profile::Role::pm : Profile::Role::member);
}

void MacTeamSettingsPage::resendInvite(const QString &id)
{
    if (const auto person = member(id))
        m_model.resendInvite(*person);
}

void MacTeamSettingsPage::removeMember(const QString &id)
{
    if (const auto person = member(id))
        m_model.removeMember(*person, m_userId);
}

QList<MacExternalMemberRow> MacTeamSettingsPage::externalRows(const QList<TeamExternalMember> &members,
                                                              const std::optional<QUuid> &busy)
{
    QList<TeamExternalMember> sorted = members;
    // The stable sort keeps the model's order among entries the comparator ranks equal.
    std::stable_sort(sorted.begin(), sorted.end(), &MacTeamSettingsModel::externalMemberOrder);
    QList<MacExternalMemberRow> rows;
    rows.reserve(sorted.size());
    for (const TeamExternalMember &member : std::as_const(sorted)) {
        MacExternalMemberRow row;
        row.id = member.id.toString(QUuid::WithoutBraces);
        row.name = MacTeamSettingsModel::externalDisplayName(member);
        row.initial = externalInitial(row.name);
        // Another organisation's stored text: only an address the avatar cache may fetch.
        if (const auto url = avatar_address::fetchable(member.avatar))
            row.avatar = url->toString();
        const QString organization = member.organizationName.value_or(QString()).trimmed();
        // A blank organisation name shows the generic "External" pill.
        row.organizationPill = organization.isEmpty() ? QStringLiteral("External") : organization;
        // status is the invitation's state and membershipStatus the membership's.
        const bool invitePending = member.status == u"pending";
        // The awaiting note needs a pending membership with an invitation that is not pending, so
        // a row never shows both it and the resend action.
        row.showsAwaitingResponse = member.membershipStatus == u"pending" && !invitePending;
        // The e-mail line is left empty when there is no address or when it already serves as the
        // name.
        if (!member.email.isEmpty() && member.email != row.name)
            row.email = member.email;
        row.canResend = invitePending;
        row.isBusy = busy == member.id;
        row.revokeHelp = QStringLiteral("Revoke ") + row.name + QStringLiteral("'s access");
        row.revokeTitle = QStringLiteral("Remove ") + row.name + u'?';
        rows.append(row);
    }
    return rows;
}

QList<MacInvitingOrganizationRow> MacTeamSettingsPage::invitingRows(const QList<InvitingOrganization> &organizations)
{
    QList<InvitingOrganization> sorted = organizations;
    std::stable_sort(sorted.begin(), sorted.end(), &MacTeamSettingsModel::invitingOrganizationOrder);
    QList<MacInvitingOrganizationRow> rows;
    QStringList seen;
    for (const InvitingOrganization &organization : std::as_const(sorted)) {
        // Answers apply by name: two entries of one name are one organisation.
        if (seen.contains(organization.organizationName))
            continue;
        seen.append(organization.organizationName);
        // Each row carries the organisation name and whether its invitation still awaits an
        // answer.
        rows.append({organization.organizationName, organization.status == u"pending"});
    }
    return rows;
}

std::optional<TeamExternalMember> MacTeamSettingsPage::externalMember(const QString &id) const
{
    // An id that does not parse becomes the null QUuid and matches only an entry whose id is null.
    const QUuid uuid = QUuid::fromString(id);
    for (const TeamExternalMember &member : m_model.externalMembers()) {
        if (member.id == uuid)
            return member;
    }
    return std::nullopt;
}

void MacTeamSettingsPage::resendExternalInvite(const QString &id)
{
    if (const auto found = externalMember(id))
        m_model.resendExternalInvite(*found, organizationName());
}

void MacTeamSettingsPage::revokeExternalAccess(const QString &id)
{
    if (const auto found = externalMember(id))
        m_model.removeExternalMember(*found);
}

QString MacTeamSettingsPage::revokeMessage() const
{
    return QStringLiteral("They lose access to everything shared with them from ") + organizationLabel()
        + QStringLiteral(". Their own account and organization are not affected.");
}

void MacTeamSettingsPage::answerInvitation(const QString &organizationName, bool accept)
{
    // The answer is started and not awaited; the page sees its effect through the model's changed
    // signal.
    zelvor::async::runInBackground(m_model.answerInvitation(organizationName, accept), zelvor::logging::AppLog::ui());
}

#include "moc_MacTeamSettingsPage.cpp"
