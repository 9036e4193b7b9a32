#pragma once

#include "Caller.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

// One transaction under a caller's role and claims, so row-level policies decide what the
// statements see. Rolled back unless commit() is reached.
class RoleTransaction {
public:
    RoleTransaction(QSqlDatabase db, const Caller &caller);
    // A transaction of the privileged connection itself (auth tables), without a role switch.
    explicit RoleTransaction(QSqlDatabase db);
    ~RoleTransaction();
    RoleTransaction(const RoleTransaction &) = delete;
    RoleTransaction &operator=(const RoleTransaction &) = delete;

    // Runs one statement with positional ('?') bound values; throws SqlError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    void commit();

    QSqlDatabase database() const { return m_db; }

    static QSqlQuery run(QSqlDatabase db, const QString &sql, const QVariantList &values);

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
