#pragma once

#include "TableCatalog.h"

#include <QHash>

class DatabaseConnections;

// Table shapes read from the PostgreSQL catalog over the privileged connection of the calling
// thread, cached once found (the schema does not change while the gateway runs).
class PgTableCatalog : public TableCatalog {
public:
    explicit PgTableCatalog(const DatabaseConnections &database);
    std::optional<TableInfo> table(const QString &schema, const QString &name) override;

private:
    const DatabaseConnections &m_database;
    QHash<QString, TableInfo> m_cache;
};
