/*
 * Answers PostgREST-style REST requests for the public schema: table reads, table writes and
 * function calls. handle identifies the caller, refuses any other schema, and turns a thrown
 * ApiError or SqlError into an error answer. run takes an authenticator connection, loads the
 * schema catalog on first use, opens a RoleTransaction for the caller and routes the request to
 * rpc or table. Each path builds SQL with RestSqlBuilder from the parsed query and runs it in the
 * transaction. The query returns the rows as one JSON text plus a row count, which read, write and
 * rpc shape into the body and the Content-Range header.
 */
#include "RestHandler.h"

#include "ApiError.h"
#include "GatewayServer.h"
#include "RestErrors.h"
#include "RestSqlBuilder.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

using Method = QHttpServerRequest::Method;

const QByteArray singleObjectType = "application/vnd.pgrst.object+json";

QJsonDocument parseBody(const QByteArray &body)
{
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError)
        throw ApiError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"), err.errorString());
    return doc;
}

QString rawQuery(const QHttpServerRequest &request)
{
    return request.url().query(QUrl::FullyEncoded);
}

QByteArray contentRange(qint64 offset, qint64 rowCount, std::optional<qint64> total)
{
    const QByteArray totalText = total ? QByteArray::number(*total) : QByteArray("*");
    if (rowCount == 0)
        return "*/" + totalText;
    return QByteArray::number(offset) + '-' + QByteArray::number(offset + rowCount - 1) + '/' + totalText;
}

} // namespace

RestHandler::RestHandler(GatewayServer &server) : m_server(server)
{
}

HttpReply RestHandler::handle(const QHttpServerRequest &request, const QString &subPath)
{
    const Caller caller = m_server.identify(request);
    if (!caller.ok())
        return RestErrors::reply(caller);
    // Each header may be absent or "public"; any other value is refused before a connection is
    // taken.
    for (const char *header : {"Accept-Profile", "Content-Profile"}) {
        const QByteArray profile = request.value(header);
        if (!profile.isEmpty() && profile != "public")
            return RestErrors::reply(ApiError(406, QStringLiteral("PGRST106"),
                                              QStringLiteral("The schema must be one of the following: public")));
    }
    try {
        return run(request, subPath, caller);
    } catch (const ApiError &e) {
        return RestErrors::reply(e);
    } catch (const SqlError &e) {
        // A state starting with "08" asks database() to discard the authenticator connection; the
        // error is still answered, and statusForSqlState maps "08" states to 503.
        if (e.sqlState.startsWith(QLatin1String("08")))
            m_server.database().discard(DatabaseConnections::Kind::Authenticator);
        return RestErrors::reply(e, caller);
    }
}

HttpReply RestHandler::run(const QHttpServerRequest &request, const QString &subPath, const Caller &caller)
{
    QSqlDatabase db;
    // A failure to get a connection becomes SQLSTATE 08000, so handle treats it like a lost
    // connection.
    try {
        db = m_server.database().connection(DatabaseConnections::Kind::Authenticator);
    } catch (const std::exception &e) {
        throw SqlError(QStringLiteral("08000"), QString::fromUtf8(e.what()));
    }
    // The catalog is loaded once, on the first request, through this connection.
    if (!m_catalog.isLoaded())
        m_catalog.load(db);
    RoleTransaction tx(db, caller);
    // "rpc/foo" calls function foo; an empty path, or one with a further slash such as "a/b",
    // names no table.
    if (subPath.startsWith(QLatin1String("rpc/")))
        return rpc(request, subPath.mid(4), tx);
    if (subPath.isEmpty() || subPath.contains(QLatin1Char('/')))
        throw ApiError(404, QStringLiteral("PGRST125"), QStringLiteral("Invalid path specified in request URL"));
    return table(request, subPath, tx, caller);
}

const SchemaCatalog::Table *RestHandler::findTable(const QString &name, RoleTransaction &tx)
{
    // A missing table triggers at most one reload, and only when the catalog reports itself stale,
    // before the 404.
    const auto *table = m_catalog.table(QStringLiteral("public"), name);
    if (!table && m_catalog.reloadIfStale(tx.database()))
        table = m_catalog.table(QStringLiteral("public"), name);
    if (!table)
        throw ApiError(404, QStringLiteral("PGRST205"),
                       QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name));
    return table;
}

HttpReply RestHandler::table(const QHttpServerRequest &request, const QString &name, RoleTransaction &tx,
                             const Caller &)
{
    const auto *table = findTable(name, tx);
    RestQuery query = RestQuery::parse(rawQuery(request));
    switch (request.method()) {
    case Method::Get:
    case Method::Head:
        return read(request, *table, query, tx);
    case Method::Post:
    case Method::Patch:
    case Method::Delete:
        return write(request, *table, query, tx);
    default:
        throw ApiError(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"));
    }
}

// Only the first row is read: column 0 holds the JSON text and column 1 the row count. With no
// row, out stays default-constructed.
RestHandler::Rows RestHandler::rows(RoleTransaction &tx, const SqlFragment &sql)
{
    QSqlQuery q = tx.exec(sql.text, sql.values);
    Rows out;
    if (q.next()) {
        out.json = q.value(0).toString().toUtf8();
        out.count = q.value(1).toLongLong();
    }
    return out;
}

HttpReply RestHandler::read(const QHttpServerRequest &request, const SchemaCatalog::Table &table, RestQuery &query,
                            RoleTransaction &tx)
{
    // The Range header is applied first and fills only the offset and limit that the query string
    // left unset.
    applyRangeHeader(request, query);
    const Preferences prefs = preferences(request);
    // An invitee whose invitation lapsed reads as "expired" from the moment it lapsed.
    if (table.name == QLatin1String("profiles"))
        tx.exec(QStringLiteral("select webapi.expire_lapsed_member_invites()"), {});
    RestSqlBuilder builder(m_catalog, query);
    const Rows result = rows(tx, builder.read(table));
    std::optional<qint64> total;
    // Any count preference sets countExact, and the total then comes from a second query in the
    // same transaction.
    if (prefs.countExact) {
        RestSqlBuilder counter(m_catalog, query);
        const SqlFragment countSql = counter.count(table);
        total = tx.scalar(countSql.text, countSql.values).toLongLong();
    }
    // The commit happens before the reply is shaped, so the range and single-object errors below
    // are raised after it.
    tx.commit();
    const qint64 offset = query.offsets.value(QString(), 0);
    // Offset 20 with a total of 15 and no rows gives 416; an offset of 0 never does, so an empty
    // table reads as an empty array.
    if (total && offset > 0 && offset >= *total && result.count == 0)
        throw ApiError(
            416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable"),
            QStringLiteral("An offset of %1 was requested, but there are only %2 rows.").arg(offset).arg(*total));
    if (wantsSingleObject(request))
        return singleObject(result, 200).header("Content-Range", contentRange(offset, result.count, total));
    // A total of 50 with 10 rows returned gives 206.
    const bool partial = total && result.count < *total;
    return HttpReply::json(partial ? 206 : 200, result.json)
        .header("Content-Range", contentRange(offset, result.count, total));
}

HttpReply RestHandler::write(const QHttpServerRequest &request, const SchemaCatalog::Table &table,
                             const RestQuery &query, RoleTransaction &tx)
{
    const Preferences prefs = preferences(request);
    const bool representation = prefs.returnMode == QLatin1String("representation");
    const bool single = wantsSingleObject(request);
    RestSqlBuilder builder(m_catalog, query);
    SqlFragment sql;
    int okStatus = 200;
    if (request.method() == Method::Post) {
        const QJsonDocument doc = parseBody(request.body());
        // A single object is wrapped as a one-row payload so insert always receives an array; a
        // scalar or null body is rejected just below.
        QJsonArray payload = doc.isArray() ? doc.array() : QJsonArray{doc.object()};
        if (!doc.isArray() && !doc.isObject())
            throw ApiError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
        for (const auto &row : payload) {
            if (!row.isObject())
                throw ApiError(400, QStringLiteral("PGRST102"), QStringLiteral("All object keys must match"));
        }
        // Any other or missing resolution means a plain insert.
        const auto upsert = prefs.resolution == QLatin1String("merge-duplicates")
            ? RestSqlBuilder::Upsert::MergeDuplicates
            : prefs.resolution == QLatin1String("ignore-duplicates") ? RestSqlBuilder::Upsert::IgnoreDuplicates
                                                                     : RestSqlBuilder::Upsert::None;
        okStatus = 201;
        // An empty array commits without running any SQL and answers 201 with "[]" or with no
        // body.
        if (payload.isEmpty()) {
            tx.commit();
            return representation ? HttpReply::json(201, QByteArray("[]")) : HttpReply::empty(201);
        }
        sql = builder.insert(table, payload, upsert, representation, prefs.missingDefault);
    } else if (request.method() == Method::Patch) {
        const QJsonDocument doc = parseBody(request.body());
        if (!doc.isObject())
            throw ApiError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
        // An empty object has nothing to set, so no SQL runs and the answer is 200 with "[]" or
        // 204.
        if (doc.object().isEmpty()) {
            tx.commit();
            return representation ? HttpReply::json(200, QByteArray("[]")) : HttpReply::empty(204);
        }
        sql = builder.update(table, doc.object(), representation);
    } else {
        sql = builder.remove(table, representation);
    }

    Rows result;
    // Without return=representation, the count comes from the rows the statement affected, and no
    // JSON is read.
    if (representation) {
        result = rows(tx, sql);
    } else {
        QSqlQuery q = tx.exec(sql.text, sql.values);
        result.count = q.numRowsAffected();
    }
    // A single-object write that touched 0 or several rows is undone, as the caller asked for one.
    if (single && result.count != 1)
        return singleObject(result, okStatus);
    tx.commit();
    const std::optional<qint64> total = prefs.countExact ? std::optional<qint64>(result.count) : std::nullopt;
    const QByteArray range = "*/" + (total ? QByteArray::number(*total) : QByteArray("*"));
    // POST answers 201, while PATCH and DELETE answer 204.
    if (!representation)
        return HttpReply::empty(okStatus == 201 ? 201 : 204).header("Content-Range", range);
    if (single)
        return singleObject(result, okStatus).header("Content-Range", range);
    return HttpReply::json(okStatus, result.json).header("Content-Range", range);
}

HttpReply RestHandler::rpc(const QHttpServerRequest &request, const QString &name, RoleTransaction &tx)
{
    const bool isGet = request.method() == Method::Get || request.method() == Method::Head;
    if (!isGet && request.method() != Method::Post)
        throw ApiError(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"));
    RestQuery query = RestQuery::parse(rawQuery(request), isGet);
    QJsonObject arguments;
    // GET and HEAD take the arguments from the query string; a POST with an empty or blank body
    // calls the function with no arguments.
    if (isGet) {
        for (auto it = query.rpcArguments.cbegin(); it != query.rpcArguments.cend(); ++it)
            arguments.insert(it.key(), it.value());
    } else if (!request.body().trimmed().isEmpty()) {
        const QJsonDocument doc = parseBody(request.body());
        if (!doc.isObject())
            throw ApiError(400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
        arguments = doc.object();
    }
    auto candidates = m_catalog.functions(name);
    if (candidates.empty() && m_catalog.reloadIfStale(tx.database()))
        candidates = m_catalog.functions(name);
    // pickFunction chooses among the same-named candidates by the argument names given.
    const auto *fn = RestSqlBuilder::pickFunction(candidates, arguments.keys());
    if (!fn)
        throw ApiError(404, QStringLiteral("PGRST202"),
                       QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                           .arg(name, arguments.keys().join(QStringLiteral(", "))),
                       QStringLiteral("Searched for the function public.%1 with parameters %2 or with a single unnamed "
                                      "json/jsonb parameter, but no matches were found in the schema cache.")
                           .arg(name, arguments.keys().join(QStringLiteral(", "))));
    RestSqlBuilder builder(m_catalog, query);
    const Rows result = rows(tx, builder.rpc(*fn, arguments));
    // A function that returns rows but not a set answers as one object even without the
    // single-object Accept type.
    const bool single = wantsSingleObject(request) || (fn->returnsRows && !fn->returnsSet);
    // As in write, a wrong row count returns before the commit.
    if (single && (fn->returnsRows || fn->returnsSet) && result.count != 1)
        return singleObject(result, 200);
    tx.commit();
    // A void function answers 204 with no body.
    if (fn->returnsVoid)
        return HttpReply::empty(204);
    if (single && (fn->returnsRows || fn->returnsSet))
        return singleObject(result, 200);
    const Preferences prefs = preferences(request);
    // A procedure's SQL null is JSON null.
    HttpReply reply = HttpReply::json(200, result.json.isEmpty() ? QByteArray("null") : result.json);
    if (fn->returnsSet || fn->returnsRows)
        reply.header("Content-Range",
                     contentRange(query.offsets.value(QString(), 0), result.count,
                                  prefs.countExact ? std::optional<qint64>(result.count) : std::nullopt));
    return reply;
}

RestHandler::Preferences RestHandler::preferences(const QHttpServerRequest &request)
{
    Preferences prefs;
    // Every Prefer header is read, and within each one every comma-separated token. A later
    // return= or resolution= overrides an earlier one, planned and estimated counts count as
    // exact, and unknown tokens are ignored.
    for (const auto &header : request.headers()) {
        if (header.first.compare("Prefer", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &token : header.second.split(',')) {
            const QByteArray t = token.trimmed();
            if (t.startsWith("return="))
                prefs.returnMode = QString::fromUtf8(t.mid(7));
            else if (t == "count=exact" || t == "count=planned" || t == "count=estimated")
                prefs.countExact = true;
            else if (t.startsWith("resolution="))
                prefs.resolution = QString::fromUtf8(t.mid(11));
            else if (t == "missing=default")
                prefs.missingDefault = true;
        }
    }
    return prefs;
}

bool RestHandler::wantsSingleObject(const QHttpServerRequest &request)
{
    // This is a substring match, so the type is also found within a list of several Accept types.
    return request.value("Accept").contains(singleObjectType);
}

HttpReply RestHandler::singleObject(const Rows &rows, int status)
{
    // The 406 is returned rather than thrown, so the caller decides whether to commit; write and
    // rpc return it before committing.
    if (rows.count != 1)
        return RestErrors::reply(ApiError(406, QStringLiteral("PGRST116"),
                                          QStringLiteral("Cannot coerce the result to a single JSON object"),
                                          QStringLiteral("The result contains %1 rows").arg(rows.count)));
    // json_agg of one row is "[<object>]".
    const QByteArray object = rows.json.mid(1, rows.json.size() - 2).trimmed();
    HttpReply reply = HttpReply::json(status, object);
    // This replaces the Content-Type that json() set, because header matches names
    // case-insensitively.
    reply.header("Content-Type", singleObjectType + "; charset=utf-8");
    return reply;
}

void RestHandler::applyRangeHeader(const QHttpServerRequest &request, RestQuery &query)
{
    // "items=0-9" gives offset 0 and limit 10, and "5-" gives offset 5 with no limit; any other
    // form is ignored.
    static const QRegularExpression rangePattern(QStringLiteral("^(?:items=)?(\\d+)-(\\d*)$"));
    const auto match = rangePattern.match(QString::fromLatin1(request.value("Range")).trimmed());
    if (!match.hasMatch())
        return;
    const qint64 from = match.captured(1).toLongLong();
    if (!query.offsets.contains(QString()))
        query.offsets.insert(QString(), from);
    if (!match.captured(2).isEmpty() && !query.limits.contains(QString())) {
        const qint64 to = match.captured(2).toLongLong();
        // "9-3" gives 416, while "3-3" gives a limit of 1.
        if (to < from)
            throw ApiError(416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable"));
        query.limits.insert(QString(), to - from + 1);
    }
}
