/*
 * Reads a table's columns, their type names and its primary-key order from the PostgreSQL catalog,
 * and caches the result under "schema.name". Only ordinary and partitioned tables qualify. A
 * failed or empty lookup is not cached, so the next call queries again.
 */
#include "PgTableCatalog.h"

#include "DatabaseConnections.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

PgTableCatalog::PgTableCatalog(const DatabaseConnections &database) : m_database(database)
{
}

std::optional<TableInfo> PgTableCatalog::table(const QString &schema, const QString &name)
{
    const QString key = schema + QLatin1Char('.') + name;
    if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return *it;
    TableInfo info;
    info.schema = schema;
    info.name = name;
    try {
        // The third column is the column's 1-based position in the primary-key index, or 0 when
        // the column is not part of the key; system and dropped columns are excluded.
        QSqlQuery q = RoleTransaction::run(
            m_database.connection(DatabaseConnections::Kind::Admin),
            QStringLiteral("select a.attname::text, t.typname::text, "
                           "coalesce((select k.ord from pg_index i, unnest(i.indkey) with ordinality k(attnum, ord) "
                           "          where i.indrelid = c.oid and i.indisprimary and k.attnum = a.attnum), 0) "
                           "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                           "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
                           "join pg_type t on t.oid = a.atttypid "
                           "where n.nspname = ? and c.relname = ? and c.relkind in ('r', 'p') order by a.attnum"),
            {schema, name});
        QMap<int, QString> keyColumns;
        while (q.next()) {
            info.columns.append({q.value(0).toString(), q.value(1).toString()});
            if (const int position = q.value(2).toInt(); position > 0)
                keyColumns.insert(position, q.value(0).toString());
        }
        // QMap orders by key position, so a key declared as (b, a) gives ["b", "a"] even when a
        // comes first in the table.
        info.primaryKey = keyColumns.values();
    } catch (const SqlError &e) {
        // SQLSTATE class 08 marks a connection failure, so only then is the admin connection
        // discarded; other SQL errors keep it.
        if (e.sqlState.startsWith(QLatin1String("08")))
            m_database.discard(DatabaseConnections::Kind::Admin);
        qCDebug(lcRealtime) << "catalog or visibility query failed:" << e.what();
        return {};
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "reading the shape of" << key << "failed:" << e.what();
        m_database.discard(DatabaseConnections::Kind::Admin);
        return std::nullopt;
    }
    // No column rows means no such table in that schema, and the lookup is not cached.
    if (info.columns.isEmpty())
        return std::nullopt;
    info.columnsCache = info.columnsJson();
    m_cache.insert(key, info);
    return info;
}
