/*
 * Opens and reuses PostgreSQL connections by Qt connection name, one name per kind and thread, so
 * a thread never uses another thread's connection. discard closes and forgets a connection so that
 * the next connection call opens it anew.
 */
#include "DatabaseConnections.h"

#include <QSqlError>
#include <QThread>
#include <stdexcept>

DatabaseConnections::DatabaseConnections(const GatewaySettings &settings)
    : m_socketDir(settings.pgSocketDir), m_port(settings.pgPort), m_database(settings.pgDatabase),
      m_authenticatorUser(settings.pgAuthenticatorUser), m_adminUser(settings.pgAdminUser)
{
}

QString DatabaseConnections::connectionName(Kind kind) const
{
    // The thread object's address makes the name distinct for each live thread, e.g.
    // "zelvor-admin-" followed by that number.
    const auto thread = reinterpret_cast<quintptr>(QThread::currentThread());
    return QStringLiteral("zelvor-%1-%2").arg(kind == Kind::Admin ? "admin" : "authenticator").arg(thread);
}

QSqlDatabase DatabaseConnections::connection(Kind kind) const
{
    const QString name = connectionName(kind);
    // database(name, false) looks the connection up without opening it, so a closed one is
    // configured and opened below.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (db.isOpen())
        return db;
    // A socket folder as host name makes libpq use the Unix socket in it.
    db.setHostName(m_socketDir);
    db.setPort(m_port);
    db.setDatabaseName(m_database);
    db.setUserName(kind == Kind::Admin ? m_adminUser : m_authenticatorUser);
    db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=zelvor-gateway"));
    // The driver's error text goes into the exception, which dispatch logs.
    if (!db.open())
        throw std::runtime_error("database connection failed: " + db.lastError().text().toStdString());
    return db;
}

void DatabaseConnections::discard(Kind kind) const
{
    const QString name = connectionName(kind);
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}
