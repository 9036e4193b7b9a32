#pragma once

#include "ui/settings/MacExternalMemberModel.h"
#include "ui/settings/MacInvitingOrganizationModel.h"
#include "ui/settings/MacTeamRosterModel.h"

#include "models/Profile.h"
#include "services/directory/InvitingOrganization.h"
#include "services/directory/TeamExternalMember.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <optional>

class DirectoryStore;
class MacTeamSettingsModel;

// What the Team page shows and does, over the tabs' team model: the subtitle and statistics,
// the invite form, the roster rows with their pills, role pickers and remove confirmations, the
// external collaborators with their resends and revocations, the organisations that invited the
// user with their answers, and the status line. Every text and rule is here; the page lays it out. GUI thread.
class MacTeamSettingsPage final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString memberCountText READ memberCountText NOTIFY changed)
    Q_PROPERTY(QString managerCountText READ managerCountText NOTIFY changed)
    Q_PROPERTY(QString pendingCountText READ pendingCountText NOTIFY changed)
    Q_PROPERTY(QString membersDetail READ membersDetail NOTIFY changed)
    Q_PROPERTY(QString inviteEmail READ inviteEmail WRITE setInviteEmail NOTIFY changed)
    Q_PROPERTY(QString inviteKind READ inviteKind WRITE setInviteKind NOTIFY changed)
    Q_PROPERTY(QVariantList inviteKindOptions READ inviteKindOptions CONSTANT)
    Q_PROPERTY(bool canSendInvite READ canSendInvite NOTIFY changed)
    Q_PROPERTY(bool isSendingInvite READ isSendingInvite NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(bool showsLoadingRow READ showsLoadingRow NOTIFY changed)
    Q_PROPERTY(bool showsEmptyRow READ showsEmptyRow NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)
    Q_PROPERTY(MacTeamRosterModel *roster READ roster CONSTANT)
    Q_PROPERTY(MacExternalMemberModel *externalMembers READ externalMembers CONSTANT)
    Q_PROPERTY(MacInvitingOrganizationModel *invitingOrganizations READ invitingOrganizations CONSTANT)

public:
    MacTeamSettingsPage(MacTeamSettingsModel &model, DirectoryStore *directory, QUuid userId,
                        QObject *parent = nullptr);

    QString subtitle() const;
    QString memberCountText() const;
    QString managerCountText() const;
    QString pendingCountText() const;
    QString membersDetail() const;
    QString inviteEmail() const;
    void setInviteEmail(const QString &email);
    // "internalMember" or "externalMember".
    QString inviteKind() const;
    void setInviteKind(const QString &raw);
    // { value, title }: "Internal" then "External".
    static QVariantList inviteKindOptions();
    bool canSendInvite() const;
    bool isSendingInvite() const;
    QString sendLabel() const;
    bool showsLoadingRow() const;
    bool showsEmptyRow() const;
    QVariant status() const;
    MacTeamRosterModel *roster() { return &m_roster; }
    MacExternalMemberModel *externalMembers() { return &m_externalMembers; }
    MacInvitingOrganizationModel *invitingOrganizations() { return &m_invitingOrganizations; }

    // The rows as drawn: active people first, then invitees, each group by name.
    QList<MacTeamRosterRow> rosterRows() const;
    // The same for `people` seen by `userId`, with `busy` the row whose action runs.
    static QList<MacTeamRosterRow> rosterRows(const QList<Profile> &people, const QUuid &userId,
                                              const std::optional<QUuid> &busy);
    // The current profile's organisation name trimmed, or "your organization".
    QString organizationLabel() const;
    // Accepted collaborators first, then by name; `busy` marks the row whose action runs.
    static QList<MacExternalMemberRow> externalRows(const QList<TeamExternalMember> &members,
                                                    const std::optional<QUuid> &busy);
    // Pending invitations first, then by name.
    static QList<MacInvitingOrganizationRow> invitingRows(const QList<InvitingOrganization> &organizations);

    // Loads the roster when the page comes on screen and logs the mount.
    Q_INVOKABLE void mount();
    Q_INVOKABLE void sendInvite();
    // role: 0 manager, 1 member.
    Q_INVOKABLE void changeRole(const QString &id, int roleIndex);
    Q_INVOKABLE void resendInvite(const QString &id);
    Q_INVOKABLE void removeMember(const QString &id);
    Q_INVOKABLE QString removeMessage() const;
    Q_INVOKABLE void resendExternalInvite(const QString &id);
    // After the confirmation: through the model's one-member-action-at-a-time launcher.
    Q_INVOKABLE void revokeExternalAccess(const QString &id);
    Q_INVOKABLE QString revokeMessage() const;
    Q_INVOKABLE void answerInvitation(const QString &organizationName, bool accept);

signals:
    void changed();

private:
    std::optional<Profile> member(const QString &id) const;
    std::optional<TeamExternalMember> externalMember(const QString &id) const;
    std::optional<QString> organizationName() const;
    void refresh();

    MacTeamSettingsModel &m_model;
    DirectoryStore *m_directory;
    QUuid m_userId;
    MacTeamRosterModel m_roster;
    MacExternalMemberModel m_externalMembers;
    MacInvitingOrganizationModel m_invitingOrganizations;
};
