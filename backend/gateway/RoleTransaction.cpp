#include "RoleTransaction.h"

#include "SqlError.h"

#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>

namespace {

// QPSQL's native error text is "ERROR:  message\n(SQLSTATE)"; keep the message only.
QString cleanMessage(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    for (const char *prefix : {"ERROR:  ", "FATAL:  "}) {
        if (text.startsWith(QLatin1String(prefix)))
            text = text.mid(static_cast<qsizetype>(qstrlen(prefix)));
    }
    const auto paren = text.lastIndexOf(QLatin1String("\n("));
    if (paren >= 0)
        text.truncate(paren);
    return text.trimmed();
}

} // namespace

QSqlQuery RoleTransaction::run(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const auto &v : values)
                query.addBindValue(v);
            ok = query.exec();
        }
    }
    if (!ok) {
        const QSqlError error = query.lastError();
        QString state = error.nativeErrorCode();
        if (state.isEmpty())
            state = QStringLiteral("08000");
        throw SqlError(state, cleanMessage(error));
    }
    return query;
}

RoleTransaction::RoleTransaction(QSqlDatabase db, const Caller &caller) : m_db(std::move(db))
{
    // The role is one of three fixed names (checked when the token was read), never caller text.
    if (!Caller::isKnownRole(caller.role))
        throw SqlError(QStringLiteral("42501"), QStringLiteral("role is not allowed"));
    run(m_db, QStringLiteral("BEGIN"), {});
    m_open = true;
    run(m_db, QStringLiteral("SET LOCAL ROLE %1").arg(caller.role), {});
    const QString claims = QString::fromUtf8(QJsonDocument(caller.claims).toJson(QJsonDocument::Compact));
    run(m_db,
        QStringLiteral("select set_config('request.jwt.claims', ?, true), set_config('request.jwt.claim.sub', ?, true), "
                       "set_config('request.jwt.claim.role', ?, true)"),
        {claims, caller.userId.isEmpty() ? QString(QLatin1String("")) : caller.userId, caller.role});
}

RoleTransaction::~RoleTransaction()
{
    if (m_open) {
        try {
            run(m_db, QStringLiteral("ROLLBACK"), {});
        } catch (const std::exception &) {
            // A broken connection rolls back by itself when it closes.
        }
    }
}

QSqlQuery RoleTransaction::exec(const QString &sql, const QVariantList &values)
{
    return run(m_db, sql, values);
}

QVariant RoleTransaction::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(m_db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

void RoleTransaction::commit()
{
    run(m_db, QStringLiteral("COMMIT"), {});
    m_open = false;
}
