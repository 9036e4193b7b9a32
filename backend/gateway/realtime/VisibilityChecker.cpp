#include "VisibilityChecker.h"

#include "DatabaseConnections.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStringList>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

namespace {

// Identifiers come from the catalog and the capture trigger, and are quoted all the same.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString valueText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        return std::floor(d) == d ? QString::number(static_cast<qint64>(d)) : QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

VisibilityChecker::VisibilityChecker(const DatabaseConnections &database) : m_database(database) {}

bool VisibilityChecker::canReadTable(const QString &role, const TableInfo &table)
{
    const QString key = role + QLatin1Char('|') + table.schema + QLatin1Char('.') + table.name;
    if (const auto it = m_tableAccess.constFind(key); it != m_tableAccess.constEnd())
        return *it;
    try {
        QSqlQuery q = RoleTransaction::run(
            m_database.connection(DatabaseConnections::Kind::Admin),
            QStringLiteral("select has_table_privilege(?, format('%I.%I', ?::text, ?::text), 'SELECT')"),
            {role, table.schema, table.name});
        const bool allowed = q.next() && q.value(0).toBool();
        m_tableAccess.insert(key, allowed);
        return allowed;
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "reading table privileges failed:" << e.what();
        m_database.discard(DatabaseConnections::Kind::Admin);
        return false;
    }
}

QString VisibilityChecker::keyText(const TableInfo &table, const QJsonObject &row)
{
    QStringList parts;
    for (const QString &column : table.primaryKey)
        parts.append(valueText(row.value(column)));
    return parts.join(QLatin1Char('\x1f'));
}

std::optional<QSet<QString>> VisibilityChecker::visibleKeys(const Caller &caller, const TableInfo &table,
                                                             const QList<QJsonObject> &rows) const
{
    QSet<QString> visible;
    if (table.primaryKey.isEmpty() || rows.isEmpty())
        return visible;
    QStringList selected;
    QStringList keyColumns;
    QStringList matched;
    for (const QString &column : table.primaryKey) {
        selected.append(QStringLiteral("t.%1::text").arg(quoted(column)));
        keyColumns.append(QStringLiteral("t.%1").arg(quoted(column)));
        matched.append(QStringLiteral("t.%1 = k.%1").arg(quoted(column)));
    }
    const QString relation = quoted(table.schema) + QLatin1Char('.') + quoted(table.name);
    // One primary-key look-up per listed row, so the row-level policies run for these rows
    // only. "offset 0" keeps the planner from turning the look-ups into a join that scans the
    // whole table and runs the policies (functions it cannot see into) on every row of it.
    const QString sql = QStringLiteral("select %1 from jsonb_populate_recordset(null::%2, ?::jsonb) k cross join "
                                       "lateral (select %3 from %2 t where %4 offset 0) t")
                            .arg(selected.join(QStringLiteral(", ")), relation, keyColumns.join(QStringLiteral(", ")),
                                 matched.join(QStringLiteral(" and ")));
    QJsonArray keys;
    QSet<QString> listed;  // a row changed twice in a batch is looked up once
    for (const auto &row : rows) {
        const QString key = keyText(table, row);
        if (!listed.contains(key)) {
            listed.insert(key);
            keys.append(table.keyOf(row));
        }
    }
    try {
        RoleTransaction tx(m_database.connection(DatabaseConnections::Kind::Authenticator), caller);
        QSqlQuery q = tx.exec(sql, {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))});
        while (q.next()) {
            QStringList parts;
            for (int i = 0; i < table.primaryKey.size(); ++i)
                parts.append(q.value(i).toString());
            visible.insert(parts.join(QLatin1Char('\x1f')));
        }
        tx.commit();
    } catch (const SqlError &e) {
        // A role without access to the table sees none of its rows.
        if (e.sqlState == QLatin1String("42501"))
            return QSet<QString>{};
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
