#pragma once

#include "GatewaySettings.h"

#include <QSqlDatabase>

// Connections to the backend's PostgreSQL over its private socket folder, one per thread and
// kind, opened on first use and reused by later requests on that thread.
//  - Authenticator: the role every REST, storage and realtime statement runs through; the
//    statement switches to the caller's role inside its transaction, so policies decide.
//  - Admin: the cluster owner, for the auth tables only.
class DatabaseConnections {
public:
    enum class Kind { Authenticator, Admin };

    explicit DatabaseConnections(const GatewaySettings &settings);

    // An open connection for this thread; throws std::runtime_error when it cannot connect.
    QSqlDatabase connection(Kind kind) const;
    // Drops this thread's connection after a failure that may have broken it.
    void discard(Kind kind) const;

private:
    QString connectionName(Kind kind) const;

    QString m_socketDir;
    quint16 m_port;
    QString m_database;
    QString m_authenticatorUser;
    QString m_adminUser;
};
