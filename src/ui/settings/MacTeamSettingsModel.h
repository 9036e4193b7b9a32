#pragma once

#include "ui/settings/MacSettingsEnvironment.h"
#include "ui/settings/MacSettingsLoadState.h"
#include "ui/settings/MacSettingsStatus.h"

#include "models/Profile.h"
#include "platform/async/SingleFlight.h"
#include "services/directory/InvitingOrganization.h"
#include "services/directory/TeamExternalMember.h"
#include "services/directory/TeamInviteKind.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class DirectoryStore;
class MacTeamSettingsServices;

// The Team tab's state: the organisation's roster (active members from the directory, invitees
// from the backend), its external collaborators, the organisations that invited the user, the
// invite form and the outcome line; and the membership actions. One member action at a time
// (busyMemberId), one invite at a time; each outcome is a new status. GUI thread.
class MacTeamSettingsModel final : public QObject {
    Q_OBJECT

public:
    explicit MacTeamSettingsModel(MacSettingsEnvironment environment, QObject *parent = nullptr);
    ~MacTeamSettingsModel() override;

    const QList<Profile> &members() const { return m_members; }
    const QList<TeamExternalMember> &externalMembers() const { return m_externalMembers; }
    const QList<InvitingOrganization> &invitingOrganizations() const { return m_invitingOrganizations; }
    const MacSettingsLoadState &loadState() const { return m_loadState; }
    bool rosterIsComplete() const { return m_rosterIsComplete; }
    const std::optional<QUuid> &busyMemberId() const { return m_busyMemberId; }
    const std::optional<MacSettingsStatus> &statusMessage() const { return m_statusMessage; }
    const QString &inviteEmail() const { return m_inviteEmail; }
    TeamInviteKind inviteKind() const { return m_inviteKind; }
    bool isSendingInvite() const { return m_isSendingInvite; }

    void setInviteEmail(const QString &email);
    void setInviteKind(TeamInviteKind kind);

    bool canSendInvite() const;
    int memberCount() const;
    int managerCount() const;
    int pendingInviteCount() const;

    // Active members first, then invitees; within each by display name.
    static bool rosterOrder(const Profile &a, const Profile &b);
    // The profiles in roster order, each name's collation key made once (stable).
    static QList<Profile> sortedRoster(const QList<Profile> &profiles);
    // Accepted collaborators first, then by display name.
    static bool externalMemberOrder(const TeamExternalMember &a, const TeamExternalMember &b);
    // Pending invitations first, then by organisation name.
    static bool invitingOrganizationOrder(const InvitingOrganization &a, const InvitingOrganization &b);
    // The trimmed name unless blank or "Unknown", else the e-mail, else "Unknown".
    static QString externalDisplayName(const TeamExternalMember &member);
    // The new active members, then the roster's invitees whose id is not among them.
    static QList<Profile> mergeRoster(const QList<Profile> &current, const QList<Profile> &activeMembers);

    // Fills an empty roster with the directory's active members; fetches nothing.
    void primeFromDirectory(const DirectoryStore &directory);
    // The directory's new active members replace the roster's; its invitees stay after them.
    void applyActiveMembers(const QList<Profile> &activeMembers);

    // Loads unless this organisation is loaded already; one load at a time, later callers join.
    QCoro::Task<> loadIfNeeded(std::optional<QString> organizationName);
    // Loads again (joining a load in flight).
    QCoro::Task<> reload(std::optional<QString> organizationName);

    // Member actions: each returns at once and does nothing while another runs.
    void changeRole(const Profile &member, Profile::Role role);
    void removeMember(const Profile &member, const QUuid &actorId);
    void resendInvite(const Profile &member);
    void removeExternalMember(const TeamExternalMember &member);
    void resendExternalInvite(const TeamExternalMember &member, std::optional<QString> organizationName);
    void sendInvite(std::optional<QString> organizationName, const QUuid &actorId);
    QCoro::Task<> answerInvitation(QString organizationName, bool accept);

signals:
    void changed();

private:
    QCoro::Task<> load(std::optional<QString> organizationName);
    QCoro::Task<bool> performLoad(QString organizationName);
    // Runs the member action made by `body` unless one runs: marks the member busy first; the
    // action reports its outcome and clears the mark.
    void startMemberAction(const QUuid &memberId, const std::function<QCoro::Task<>()> &body);
    QCoro::Task<> changeRoleNow(Profile before, Profile::Role role);
    QCoro::Task<> removeMemberNow(Profile member, QUuid actorId);
    QCoro::Task<> resendInviteNow(Profile member);
    QCoro::Task<> removeExternalMemberNow(TeamExternalMember member);
    QCoro::Task<> resendExternalInviteNow(TeamExternalMember member, std::optional<QString> organizationName);
    void finishMemberAction(const MacSettingsStatus &status);
    void report(const QString &text, bool isError);
    QCoro::Task<> sendInviteNow(QString address, TeamInviteKind kind, QUuid actorId,
                                std::optional<QString> organizationName);

    MacSettingsEnvironment m_environment;
    std::shared_ptr<MacTeamSettingsServices> m_services;

    QList<Profile> m_members;
    QList<TeamExternalMember> m_externalMembers;
    QList<InvitingOrganization> m_invitingOrganizations;
    MacSettingsLoadState m_loadState;
    bool m_rosterIsComplete = false;
    std::optional<QUuid> m_busyMemberId;
    std::optional<MacSettingsStatus> m_statusMessage;
    QString m_inviteEmail;
    TeamInviteKind m_inviteKind = TeamInviteKind::internalMember;
    bool m_isSendingInvite = false;

    std::optional<QString> m_loadedFor;
    zelvor::async::SingleFlight<int, bool> m_load;
    QList<Profile> m_authoritativeActiveMembers;
    int m_activeRosterRevision = 0;
};
