#include "VisibilityChecker.h"

#include "DatabaseConnections.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

namespace {

// Identifiers come from the catalog and the capture trigger, and are quoted all the same.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// What a role may see of a table: its select privilege, whether row security applies to it, and
// the select policies that apply to it joined into one condition (permissive ones or-ed,
// restrictive ones and-ed). The texts are the catalog's own rendering of the policies.
const char *accessSql = R"sql(
with target as (
  select c.oid, c.relrowsecurity, r.oid as role_oid, r.rolbypassrls, r.rolsuper
  from pg_class c join pg_namespace n on n.oid = c.relnamespace, pg_roles r
  where n.nspname = ? and c.relname = ? and r.rolname = ?
), applicable as (
  select p.polpermissive, '(' || pg_get_expr(p.polqual, p.polrelid) || ')' as qual
  from pg_policy p, target t
  where p.polrelid = t.oid and p.polcmd in ('r', '*') and p.polqual is not null
    and exists (select 1 from unnest(p.polroles) pr where pr = 0 or pg_has_role(t.role_oid, pr, 'MEMBER'))
)
select has_table_privilege(t.role_oid, t.oid, 'SELECT'),
       not t.relrowsecurity or t.rolbypassrls or t.rolsuper,
       coalesce((select string_agg(qual, ' or ') from applicable where polpermissive), ''),
       coalesce((select string_agg(qual, ' and ') from applicable where not polpermissive), '')
from target t
)sql";

} // namespace

VisibilityChecker::VisibilityChecker(const DatabaseConnections &database) : m_database(database)
{
}

std::optional<VisibilityChecker::Access> VisibilityChecker::access(const QString &role, const TableInfo &table)
{
    const QString key = role + QLatin1Char('|') + table.schema + QLatin1Char('.') + table.name;
    if (const auto it = m_access.constFind(key); it != m_access.constEnd())
        return *it;
    Access access;
    try {
        RoleTransaction tx(m_database.connection(DatabaseConnections::Kind::Admin));
        // With nothing but pg_catalog on the path, the policy texts name every schema, so they
        // read the same on the subscriber's connection whatever its path.
        tx.exec(QStringLiteral("select set_config('search_path', 'pg_catalog', true)"));
        QSqlQuery q = tx.exec(QString::fromLatin1(accessSql), {table.schema, table.name, role});
        if (q.next() && q.value(0).toBool()) {
            const QString permissive = q.value(2).toString();
            const QString restrictive = q.value(3).toString();
            if (q.value(1).toBool()) {
                access = {true, QStringLiteral("true")};
            } else if (!permissive.isEmpty()) {
                access = {true, QLatin1Char('(') + permissive + QLatin1Char(')')};
                if (!restrictive.isEmpty())
                    access.condition += QStringLiteral(" and (") + restrictive + QLatin1Char(')');
            }
        }
        tx.commit();
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "reading the policies of" << key << "failed:" << e.what();
        m_database.discard(DatabaseConnections::Kind::Admin);
        return std::nullopt;
    }
    m_access.insert(key, access);
    return access;
}

bool VisibilityChecker::mayReadAnyRow(const QString &role, const TableInfo &table)
{
    const auto a = access(role, table);
    return a && a->anyRows;
}

std::optional<QSet<qsizetype>> VisibilityChecker::visibleRows(const Caller &caller, const TableInfo &table,
                                                              const QList<QJsonObject> &rows)
{
    QSet<qsizetype> visible;
    if (rows.isEmpty())
        return visible;
    const auto a = access(caller.role, table);
    if (!a)
        return std::nullopt;
    if (!a->anyRows)
        return visible;
    // The recorded rows take the table's name, so that the policy texts (which name the table
    // where they refer to its row from inside a subquery) read the recorded values.
    const QString relation = quoted(table.schema) + QLatin1Char('.') + quoted(table.name);
    const QString sql = QStringLiteral("select %1.ordinality from jsonb_populate_recordset(null::%2, ?::jsonb) "
                                       "with ordinality as %1 where %3")
                            .arg(quoted(table.name), relation, a->condition);
    QJsonArray recorded;
    for (const auto &row : rows)
        recorded.append(row);
    try {
        RoleTransaction tx(m_database.connection(DatabaseConnections::Kind::Authenticator), caller);
        QSqlQuery q = tx.exec(sql, {QString::fromUtf8(QJsonDocument(recorded).toJson(QJsonDocument::Compact))});
        while (q.next())
            visible.insert(q.value(0).toLongLong() - 1);
        tx.commit();
    } catch (const SqlError &e) {
        if (e.sqlState == QLatin1String("42501"))
            return QSet<qsizetype>{};
        if (e.sqlState.startsWith(QLatin1String("08")))
            m_database.discard(DatabaseConnections::Kind::Authenticator);
        qCWarning(lcRealtime) << "visibility check on" << relation << "failed:" << e.sqlState << e.message;
        return std::nullopt;
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "visibility check on" << relation << "failed:" << e.what();
        m_database.discard(DatabaseConnections::Kind::Authenticator);
        return std::nullopt;
    }
    return visible;
}
