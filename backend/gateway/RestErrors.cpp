/*
 * Turns gateway errors into PostgREST-style JSON error answers. errorReply writes the four keys
 * code, details, hint and message, and gives null for empty details and hints. The three reply
 * overloads feed it from an ApiError, from a SqlError whose SQLSTATE picks the status, or from a
 * Caller that failed identification.
 */
#include "RestErrors.h"

#include "ApiError.h"
#include "Caller.h"
#include "SqlError.h"

#include <QJsonObject>

namespace {

QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

HttpReply errorReply(int status, const QString &code, const QString &message, const QString &details,
                     const QString &hint)
{
    return HttpReply::json(
        status,
        QJsonDocument(
            QJsonObject{{"code", code}, {"details", orNull(details)}, {"hint", orNull(hint)}, {"message", message}}));
}

} // namespace

// Exact states are tested before the prefix rules, so "P0001" gives 400 and "40001" gives 409 even
// though the "P0" and "40" prefixes map to 500. A state such as "P0003" that matches no exact code
// falls through to 500, and a state matching no rule at all gives 400.
int RestErrors::statusForSqlState(const QString &state, bool anonymous)
{
    // An anonymous caller gets 401, a signed-in one 403.
    if (state == QLatin1String("42501"))
        return anonymous ? 401 : 403;
    if (state == QLatin1String("23505") || state == QLatin1String("23503"))
        return 409;
    if (state == QLatin1String("P0001"))
        return 400;
    if (state == QLatin1String("P0002"))
        return 404;
    if (state == QLatin1String("42883") || state == QLatin1String("42P01"))
        return 404;
    if (state == QLatin1String("25006"))
        return 405;
    if (state == QLatin1String("40001"))
        return 409;
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("53")))
        return 503;
    if (state.startsWith(QLatin1String("54")))
        return 413;
    for (const char *prefix : {"09", "0L", "0P", "28"}) {
        if (state.startsWith(QLatin1String(prefix)))
            return 403;
    }
    for (const char *prefix : {"25", "2D", "38", "39", "3B", "40", "55", "57", "58", "F0", "HV", "P0", "XX"}) {
        if (state.startsWith(QLatin1String(prefix)))
            return 500;
    }
    return 400;
}

HttpReply RestErrors::reply(const ApiError &error)
{
    return errorReply(error.status, error.code, error.message, error.details, error.hint);
}

HttpReply RestErrors::reply(const SqlError &error, const Caller &caller)
{
    // anonymous means the caller's role is exactly "anon".
    const bool anonymous = caller.role == QLatin1String("anon");
    return errorReply(statusForSqlState(error.sqlState, anonymous), error.sqlState, error.message, error.details,
                      error.hint);
}

HttpReply RestErrors::reply(const Caller &caller)
{
    switch (caller.failure) {
    case Caller::Failure::MissingApiKey:
        return HttpReply::json(
            401,
            QJsonDocument(QJsonObject{{"message", caller.failureMessage()},
                                      {"hint", "No `apikey` request header or url param was found."}}));
    case Caller::Failure::BadApiKey:
        return HttpReply::json(401, QJsonDocument(QJsonObject{{"message", caller.failureMessage()}}));
    // Every other failure gets code PGRST301 and a WWW-Authenticate header marking the bearer
    // token invalid.
    default:
        return errorReply(401, QStringLiteral("PGRST301"), caller.failureMessage(), QString(), QString())
            .header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    }
}
