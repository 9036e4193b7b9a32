#pragma once

#include "models/Organization.h"
#include "services/workspace/OrganizationRenameOutcome.h"

#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// Reads the organisation row and renames the organisation through "rename_organization".
// GUI thread; no state beyond the shared client.
class OrganizationRepository {
public:
    explicit OrganizationRepository(zelvor::backend::BackendClient &client);

    // The row named exactly `name`; none when no row matches (or the user may not see it).
    QCoro::Task<std::optional<Organization>> fetchOrganization(QString name);
    // A refusal is a normal result; only request and decoding failures throw.
    QCoro::Task<OrganizationRenameOutcome> renameOrganization(QString currentName, QString newName);

private:
    zelvor::backend::BackendClient &m_client;
};
