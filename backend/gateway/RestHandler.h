/*
 * Declares the handler for the REST routes. handle takes a request and its sub-path, and the
 * private methods split the work into table reads, table writes and procedure calls. Each of
 * table, read, write, rpc, findTable and rows takes a RoleTransaction reference, so database work
 * for one request can share one transaction. m_catalog holds the table shapes that findTable
 * returns by pointer.
 */
#pragma once

#include "HttpReply.h"
#include "RestQuery.h"
#include "SchemaCatalog.h"

class GatewayServer;
class QHttpServerRequest;
class RoleTransaction;
struct Caller;

// /rest/v1: tables and remote procedures, in PostgREST's protocol.
class RestHandler {
public:
    explicit RestHandler(GatewayServer &server);

    HttpReply handle(const QHttpServerRequest &request, const QString &subPath);

private:
    // Request preferences: each string holds one of the tokens listed beside it, and both flags
    // start false.
    struct Preferences {
        QString returnMode; // "minimal" | "representation" | "headers-only"
        bool countExact = false;
        QString resolution; // "merge-duplicates" | "ignore-duplicates"
        bool missingDefault = false;
    };
    // Mirrors the two columns that RestSqlBuilder's row queries select: the JSON array text of the
    // rows and a count.
    struct Rows {
        QByteArray json;
        qint64 count = 0;
    };

    HttpReply run(const QHttpServerRequest &request, const QString &subPath, const Caller &caller);
    HttpReply table(const QHttpServerRequest &request, const QString &name, RoleTransaction &tx, const Caller &caller);
    HttpReply read(const QHttpServerRequest &request, const SchemaCatalog::Table &table, RestQuery &query,
                   RoleTransaction &tx);
    HttpReply write(const QHttpServerRequest &request, const SchemaCatalog::Table &table, const RestQuery &query,
                    RoleTransaction &tx);
    HttpReply rpc(const QHttpServerRequest &request, const QString &name, RoleTransaction &tx);

    const SchemaCatalog::Table *findTable(const QString &name, RoleTransaction &tx);
    static Rows rows(RoleTransaction &tx, const struct SqlFragment &sql);
    static Preferences preferences(const QHttpServerRequest &request);
    static bool wantsSingleObject(const QHttpServerRequest &request);
    static HttpReply singleObject(const Rows &rows, int status);
    static void applyRangeHeader(const QHttpServerRequest &request, RestQuery &query);

    GatewayServer &m_server;
    SchemaCatalog m_catalog;
};
