/*
 * Wraps one connection in a single explicit transaction: the constructor opens it with BEGIN and,
 * for a caller, switches the role and stores the claims as transaction-local settings; exec and
 * scalar then run statements inside it; commit ends it, and otherwise the destructor rolls back.
 * Every statement goes through the static run, which binds positional values when there are any
 * and turns a driver failure into an SqlError by splitting libpq's labelled error text. m_open is
 * set only after BEGIN succeeds, so a failed BEGIN leaves the destructor nothing to roll back.
 */
#include "RoleTransaction.h"

#include "SqlError.h"

#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>

namespace {

// libpq's error text: "ERROR:  message\nDETAIL:  details\nHINT:  hint\n".
SqlError toSqlError(const QSqlError &error)
{
    // The native code is the SQLSTATE; when the driver reports none, a fixed fallback state is
    // used so every SqlError carries one.
    QString state = error.nativeErrorCode();
    if (state.isEmpty())
        state = QStringLiteral("08000");
    QString message, details, hint;
    // The server's own text is preferred; the driver's combined text is used only when the server
    // gave none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Example: "DETAIL:  Key (id)=(1) exists." gives label DETAIL and body "Key (id)=(1)
        // exists."; a line without ":  " after its first character keeps an empty label and its
        // whole trimmed text as the body.
        const auto colon = line.indexOf(QLatin1String(":  "));
        const QString label = colon > 0 ? line.left(colon) : QString();
        const QString body = colon > 0 ? line.mid(colon + 3).trimmed() : line.trimmed();
        // Only the first non-empty body outside DETAIL and HINT becomes the message, so the ERROR
        // line wins; a body starting with '(' is never taken.
        if (label == QLatin1String("DETAIL"))
            details = body;
        else if (label == QLatin1String("HINT"))
            hint = body;
        else if (message.isEmpty() && !body.isEmpty() && !body.startsWith(QLatin1Char('(')))
            message = body;
    }
    return SqlError(state, message, details, hint);
}

} // namespace

QSqlQuery RoleTransaction::run(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    // Results are read once, front to back, so no backward scrolling is kept.
    query.setForwardOnly(true);
    bool ok = false;
    // Without values the text runs directly, so BEGIN or SET LOCAL need no preparation; with
    // values, each binds in order to the next '?'.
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
        // Covers a failure at either prepare or exec, since lastError reports whichever step
        // failed.
        throw toSqlError(query.lastError());
    }
    return query;
}

RoleTransaction::RoleTransaction(QSqlDatabase db, const Caller &caller) : m_db(std::move(db))
{
    // The role is one of three fixed names (checked when the token was read), never caller text.
    if (!Caller::isKnownRole(caller.role))
        throw SqlError(QStringLiteral("42501"), QStringLiteral("role is not allowed"));
    run(m_db, QStringLiteral("BEGIN"), {});
    // Set only after BEGIN succeeded, so any later failure in this constructor still lets the
    // destructor roll back.
    m_open = true;
    run(m_db, QStringLiteral("SET LOCAL ROLE %1").arg(caller.role), {});
    // The claims go in as compact JSON; the third set_config argument true keeps each setting
    // local to this transaction.
    const QString claims = QString::fromUtf8(QJsonDocument(caller.claims).toJson(QJsonDocument::Compact));
    run(m_db,
        QStringLiteral(
            "select set_config('request.jwt.claims', ?, true), set_config('request.jwt.claim.sub', ?, true), "
            "set_config('request.jwt.claim.role', ?, true), "
            // One runaway statement must not hold the single-threaded gateway for long.
            "set_config('statement_timeout', '30s', true)"),
        {claims, caller.userId.isEmpty() ? QString(QLatin1String("")) : caller.userId, caller.role});
}

RoleTransaction::RoleTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    run(m_db, QStringLiteral("BEGIN"), {});
    m_open = true;
}

RoleTransaction::~RoleTransaction()
{
    // Reached only when commit() did not finish; errors are swallowed because a destructor must
    // not throw.
    if (m_open) {
        try {
            run(m_db, QStringLiteral("ROLLBACK"), {});
            // Statements prepared inside an aborted transaction could not be freed there.
            run(m_db, QStringLiteral("DEALLOCATE ALL"), {});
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
    // Cleared only after COMMIT succeeds, so a failing COMMIT still leaves the destructor to
    // attempt a rollback.
    m_open = false;
}
