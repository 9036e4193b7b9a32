#pragma once

#include "Caller.h"
#include "TableInfo.h"

#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class DatabaseConnections;

// Asks the database which rows a subscriber may see: one select of the rows' primary keys
// under the subscriber's role and claims, so the table's row-level policies decide.
class VisibilityChecker {
public:
    explicit VisibilityChecker(const DatabaseConnections &database);

    // The key texts (keyText) of those rows that the caller can select. A caller without
    // access to the table sees none; nullopt when the database could not answer.
    std::optional<QSet<QString>> visibleKeys(const Caller &caller, const TableInfo &table,
                                             const QList<QJsonObject> &rows) const;

    // Whether the role may read the table at all. A removed row cannot be checked against
    // the policies any more, but a role without access to its table gets no word of it.
    bool canReadTable(const QString &role, const TableInfo &table);

    static QString keyText(const TableInfo &table, const QJsonObject &row);

private:
    const DatabaseConnections &m_database;
    QHash<QString, bool> m_tableAccess;  // "role|schema.table"; grants do not change while the gateway runs
};
