#pragma once

#include "Caller.h"
#include "TableInfo.h"

#include <QJsonObject>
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

    static QString keyText(const TableInfo &table, const QJsonObject &row);

private:
    const DatabaseConnections &m_database;
};
