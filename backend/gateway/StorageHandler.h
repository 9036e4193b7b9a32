#pragma once

#include "Caller.h"
#include "HttpReply.h"
#include "StoragePath.h"

class GatewayServer;
class QHttpServerRequest;
class RoleTransaction;

// /storage/v1: objects kept as files under the storage folder, their metadata rows in
// storage.objects written and read under the caller's role, so the storage policies decide.
class StorageHandler {
public:
    explicit StorageHandler(GatewayServer &server);

    HttpReply handle(const QHttpServerRequest &request, const QString &subPath);

    static HttpReply error(int status, const QString &error, const QString &message);

private:
    struct Bucket {
        QString id;
        bool isPublic = false;
        qint64 sizeLimit = -1;
        QStringList allowedMimeTypes;
    };

    HttpReply upload(const QHttpServerRequest &request, const StoragePath &path, const Caller &caller, bool overwrite);
    HttpReply download(const QHttpServerRequest &request, const StoragePath &path, const Caller &caller);
    HttpReply list(const QHttpServerRequest &request, const QString &bucket, const Caller &caller);
    HttpReply remove(const QStringList &names, const QString &bucket, const Caller &caller);
    HttpReply buckets(const QString &bucketId, const Caller &caller);

    std::optional<Bucket> bucket(RoleTransaction &tx, const QString &id) const;
    static bool mimeAllowed(const Bucket &bucket, const QString &mimeType);
    HttpReply fromSqlError(const class SqlError &e);

    GatewayServer &m_server;
};
