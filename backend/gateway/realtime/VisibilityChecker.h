#pragma once

#include "Caller.h"
#include "TableInfo.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class DatabaseConnections;

// Decides which recorded row states a subscriber may see: the table's select policies for the
// subscriber's role are evaluated on the values as the change recorded them, under the
// subscriber's role and claims. Judging the row as it is at delivery would send a state the
// subscriber never had the right to see (a private row moved into a shared project afterwards).
class VisibilityChecker {
public:
    explicit VisibilityChecker(const DatabaseConnections &database);

    // The indexes of those rows that the caller may see; none for a caller whose role may not
    // read the table; nullopt when the database could not answer.
    std::optional<QSet<qsizetype>> visibleRows(const Caller &caller, const TableInfo &table,
                                               const QList<QJsonObject> &rows);

    // Whether the role may see any row of the table at all: it may select from it and either
    // bypasses row security or has a policy that can grant it rows. A removed row cannot be
    // checked against the policies any more, but a role without any access gets no word of it.
    bool mayReadAnyRow(const QString &role, const TableInfo &table);

private:
    struct Access {
        bool anyRows = false;
        QString condition; // SQL over the table's columns, from the catalog's policy texts
    };

    std::optional<Access> access(const QString &role, const TableInfo &table);

    const DatabaseConnections &m_database;
    // "role|schema.table"; grants and policies do not change while the gateway runs.
    QHash<QString, Access> m_access;
};
