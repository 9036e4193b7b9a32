#pragma once

#include "models/Profile.h"
#include "services/directory/InvitedMember.h"
#include "services/directory/InvitingOrganization.h"
#include "services/directory/InvitingOrganizationAction.h"
#include "services/directory/TeamExternalMember.h"
#include "services/directory/TeamInviteKind.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// The web application's invitation endpoints: inviting members and external collaborators,
// listing the collaborators (as team rows and as directory profiles), and the organisations that
// invited the signed-in user. One request per call, no retries, no state; every failure is
// thrown (the session's, the transport's, WebAppResponseError, or a decoding error). GUI thread.
class TeamExternalAPIService {
public:
    explicit TeamExternalAPIService(zelvor::backend::BackendClient &client);

    // The person invited, none when the answer names nobody.
    QCoro::Task<std::optional<InvitedMember>> invite(QString email, TeamInviteKind kind);
    // Directory profiles: no time zone and no notification switches, whatever the server sends.
    QCoro::Task<QList<Profile>> fetchExternalProfiles();
    QCoro::Task<QList<TeamExternalMember>> fetchExternalMembers();
    QCoro::Task<QList<InvitingOrganization>> fetchInvitingOrganizations();
    QCoro::Task<> respondToInvitingOrganization(QString organizationName, InvitingOrganizationAction action);

    // Decoders of the answers, strict: a wrong element fails the whole list.
    static std::optional<InvitedMember> decodeInviteResponse(const Json &body);
    static QList<Profile> decodeExternalProfiles(const Json &body);
    static QList<TeamExternalMember> decodeExternalMembers(const Json &body);
    static QList<InvitingOrganization> decodeInvitingOrganizations(const Json &body);

private:
    QCoro::Task<Json> send(QByteArray method, QString path, std::optional<Json> body = std::nullopt);

    zelvor::backend::BackendClient &m_client;
};
