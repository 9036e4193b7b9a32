#pragma once

#include "models/Profile.h"

#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Changes a member's role through the web application ("api/team/update-role"): one request,
// no retries; failures are thrown as TeamExternalAPIService's are. GUI thread.
class TeamRoleAPIService {
public:
    explicit TeamRoleAPIService(zelvor::backend::BackendClient &client);

    QCoro::Task<> updateRole(QUuid userId, Profile::Role role);

    static Json roleBody(const QUuid &userId, Profile::Role role);

private:
    zelvor::backend::BackendClient &m_client;
};
