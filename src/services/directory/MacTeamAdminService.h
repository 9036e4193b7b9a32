#pragma once

#include "platform/backend/HttpResponse.h"
#include "platform/foundation/Json.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// The organisation-administration calls of the Team and Workspace settings that need the web
// application's privileges (removing members, revoking and resending invitations, showing or
// hiding a smart filter for everyone), plus the read of the organisation's smart-filter map.
// A refused call throws MacSettingsError with the server's "error" text (never for 401) or a
// sentence by status; a 2xx answer that does not decode throws the decoder's error; a
// transport failure and a missing session are thrown unchanged. No state; GUI thread.
class MacTeamAdminService {
public:
    explicit MacTeamAdminService(zelvor::backend::BackendClient &client);

    QCoro::Task<> removeMember(QUuid userId);
    QCoro::Task<> removeExternalMember(QUuid userId);
    // The id of the invitee's new account, when the server made one.
    QCoro::Task<std::optional<QUuid>> resendInvite(QUuid userId);
    QCoro::Task<std::optional<QUuid>> resendExternalInvite(QUuid userId);
    // Sends only this filter's entry; answers the server's "ok" (none when it sent none).
    QCoro::Task<std::optional<bool>> setSmartFilterVisibility(QString filterId, bool visible);
    // Empty when the organisation has no row or no map.
    QCoro::Task<QMap<QString, bool>> fetchSmartFilterVisibility(QString organizationName);

    // The answer rules, public for their tests.
    static void checkStatus(const zelvor::backend::HttpResponse &response);
    static void acceptAnyJson(const QByteArray &body);
    static std::optional<QUuid> decodeResendAnswer(const QByteArray &body);
    static std::optional<bool> decodeVisibilityAnswer(const QByteArray &body);
    static Json visibilityBody(const QString &filterId, bool visible);

private:
    QCoro::Task<QByteArray> post(QString path, Json body);
    QCoro::Task<> postUserId(QString path, QUuid userId);

    zelvor::backend::BackendClient &m_client;
};
