/*
 * Serves the storage routes: handle parses the sub-path and method, identifies the caller, and
 * passes each request to upload, download, list, remove or buckets. Each of those opens a
 * RoleTransaction on the authenticator connection under the caller's role, so metadata rows in
 * storage.objects and storage.buckets go through the database policies. The object bytes live as
 * files under the settings' storage folder, located by StoragePath. Database failures arrive as
 * SqlError, and one catch in handle turns them into storage-style JSON errors through
 * fromSqlError.
 */
#include "StorageHandler.h"

#include "GatewayServer.h"
#include "MultipartForm.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcGateway)

namespace {

using Method = QHttpServerRequest::Method;

HttpReply notFound()
{
    return StorageHandler::error(404, QStringLiteral("not_found"), QStringLiteral("Object not found"));
}

HttpReply invalidPath()
{
    return StorageHandler::error(400, QStringLiteral("InvalidKey"), QStringLiteral("Invalid key"));
}

// Role used for public links: once the bucket is confirmed public, their metadata is read as
// service_role, since there is no caller to read it as.
Caller serviceCaller()
{
    Caller c;
    c.role = QStringLiteral("service_role");
    c.claims = QJsonObject{{"role", "service_role"}};
    return c;
}

// Keeps only the lowercase type before any parameters: "Image/PNG; charset=x" becomes "image/png".
QString baseMimeType(const QByteArray &contentType)
{
    return QString::fromLatin1(contentType.split(';').first().trimmed().toLower());
}

// One to ten ASCII digits, the only form the multipart cacheControl field may take.
bool isSeconds(const QByteArray &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,10}$"));
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

// The caching forms clients send: a lifetime in seconds or no caching at all.
bool isCacheControl(const QByteArray &value)
{
    static const QRegularExpression pattern(QStringLiteral("^(max-age=[0-9]{1,10}|no-cache|no-store)$"));
    return HttpReply::isSafeHeaderValue(value) && pattern.match(QString::fromLatin1(value)).hasMatch();
}

// "type/subtype" with optional parameters, nothing that could end the header line.
bool isContentType(const QByteArray &value)
{
    // Example: "text/plain; charset=utf-8" matches, "text" alone does not.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+(\\s*;[\\x20-\\x7e\\t]*)?$"));
    return HttpReply::isSafeHeaderValue(value) && pattern.match(QString::fromLatin1(value)).hasMatch();
}

} // namespace

StorageHandler::StorageHandler(GatewayServer &server) : m_server(server)
{
}

// Every storage error has the same JSON shape, with statusCode as a string: 404 gives
// {"statusCode":"404",...}.
HttpReply StorageHandler::error(int status, const QString &error, const QString &message)
{
    return HttpReply::json(
        status,
        QJsonDocument(QJsonObject{{"statusCode", QString::number(status)}, {"error", error}, {"message", message}}));
}

// Maps PostgreSQL SQLSTATEs: 23505 (unique violation) becomes 409, and 42501 (insufficient
// privilege, such as a policy refusing the row) becomes 403 with the database's text. Anything
// else is logged and answered 500. For class 08, connection exceptions, the server's database is
// first asked to discard the authenticator connection.
HttpReply StorageHandler::fromSqlError(const SqlError &e)
{
    if (e.sqlState == QLatin1String("23505"))
        return error(409, QStringLiteral("Duplicate"), QStringLiteral("The resource already exists"));
    if (e.sqlState == QLatin1String("42501"))
        return error(403, QStringLiteral("Unauthorized"), e.message);
    if (e.sqlState.startsWith(QLatin1String("08")))
        m_server.database().discard(DatabaseConnections::Kind::Authenticator);
    qCWarning(lcGateway) << "storage request failed:" << e.sqlState << e.message;
    return error(500, QStringLiteral("internal"), QStringLiteral("Internal Server Error"));
}

HttpReply StorageHandler::handle(const QHttpServerRequest &request, const QString &subPath)
{
    const Method method = request.method();
    const bool read = method == Method::Get || method == Method::Head;
    try {
        // Public buckets are read by plain links, without any key.
        if (subPath.startsWith(QLatin1String("object/public/")) && read) {
            // Strips "object/public/" (14 characters): "object/public/avatars/a.png" becomes
            // bucket avatars and name a.png. The empty Caller marks this as a public link for
            // download.
            const auto path = StoragePath::split(subPath.mid(14));
            if (!path)
                return invalidPath();
            return download(request, *path, Caller());
        }
        // Every route below needs an identified caller. A missing or bad API key answers 401, and
        // other failures, such as an expired token, answer 403.
        const Caller caller = m_server.identify(request);
        if (!caller.ok()) {
            const int status =
                caller.failure == Caller::Failure::MissingApiKey || caller.failure == Caller::Failure::BadApiKey ? 401
                                                                                                                 : 403;
            return error(status, QStringLiteral("Unauthorized"),
                         caller.failure == Caller::Failure::ExpiredToken ? QStringLiteral("jwt expired")
                                                                         : caller.failureMessage());
        }
        // "bucket" and "bucket/" both leave an empty id after mid(7), which lists all buckets;
        // "bucket/x" asks for bucket x. Only reads are served here.
        if (subPath == QLatin1String("bucket") || subPath.startsWith(QLatin1String("bucket/")))
            return read ? buckets(subPath.mid(7), caller)
                        : error(405, QStringLiteral("not_supported"), QStringLiteral("Not supported"));
        // Listing is a POST to object/list/<bucket> with a JSON body.
        if (subPath.startsWith(QLatin1String("object/list/")) && method == Method::Post)
            return list(request, subPath.mid(12), caller);
        if (subPath.startsWith(QLatin1String("object/authenticated/")) && read) {
            const auto path = StoragePath::split(subPath.mid(21));
            return path ? download(request, *path, caller) : invalidPath();
        }
        if (!subPath.startsWith(QLatin1String("object/")))
            return error(404, QStringLiteral("not_found"), QStringLiteral("Route not found"));
        const QString rest = subPath.mid(7);
        // A DELETE on object/<bucket>, with no slash after the bucket, removes several objects at
        // once. Their names come from the body's prefixes array; non-string entries become empty
        // names, which remove then rejects.
        if (method == Method::Delete && !rest.contains(QLatin1Char('/'))) {
            QJsonParseError err;
            const auto doc = QJsonDocument::fromJson(request.body(), &err);
            if (err.error != QJsonParseError::NoError || !doc.object().value("prefixes").isArray())
                return error(400, QStringLiteral("invalid_request"), QStringLiteral("body must have a prefixes array"));
            QStringList names;
            for (const auto &v : doc.object().value("prefixes").toArray())
                names << v.toString();
            return remove(names, rest, caller);
        }
        const auto path = StoragePath::split(rest);
        if (!path)
            return invalidPath();
        // POST overwrites only with an x-upsert: true header, PUT always overwrites, and DELETE
        // removes the one named object.
        switch (method) {
        case Method::Get:
        case Method::Head:
            return download(request, *path, caller);
        case Method::Post:
            return upload(request, *path, caller, request.value("x-upsert") == "true");
        case Method::Put:
            return upload(request, *path, caller, true);
        case Method::Delete:
            return remove({path->name}, path->bucket, caller);
        default:
            return error(405, QStringLiteral("not_supported"), QStringLiteral("Not supported"));
        }
    } catch (const SqlError &e) {
        return fromSqlError(e);
    }
}

// Reads one bucket row under the transaction's role, or returns nullopt when the query returns no
// row. A null file_size_limit becomes -1, meaning no limit. allowed_mime_types arrives as a JSON
// text array whose entries are lowercased to compare with baseMimeType's output.
std::optional<StorageHandler::Bucket> StorageHandler::bucket(RoleTransaction &tx, const QString &id) const
{
    QSqlQuery q = tx.exec(QStringLiteral("select id, public, coalesce(file_size_limit, -1), "
                                         "coalesce(array_to_json(allowed_mime_types), '[]')::text "
                                         "from storage.buckets where id = ?"),
                          {id});
    if (!q.next())
        return std::nullopt;
    Bucket b;
    b.id = q.value(0).toString();
    b.isPublic = q.value(1).toBool();
    b.sizeLimit = q.value(2).toLongLong();
    for (const auto &v : QJsonDocument::fromJson(q.value(3).toString().toUtf8()).array())
        b.allowedMimeTypes << v.toString().toLower();
    return b;
}

bool StorageHandler::mimeAllowed(const Bucket &bucket, const QString &mimeType)
{
    if (bucket.allowedMimeTypes.isEmpty())
        return true;
    for (const QString &allowed : bucket.allowedMimeTypes) {
        if (allowed == mimeType)
            return true;
        if (allowed.endsWith(QLatin1String("/*")) && mimeType.startsWith(allowed.left(allowed.size() - 1)))
            return true;
    }
    return false;
}

HttpReply StorageHandler::upload(const QHttpServerRequest &request, const StoragePath &path, const Caller &caller,
                                 bool overwrite)
{
    QByteArray content = request.body();
    QByteArray contentType = request.value("Content-Type");
    QByteArray cacheControl = request.value("Cache-Control");
    // Starts from the raw body and headers; a multipart form replaces them with its file part's
    // bytes and type.
    if (contentType.toLower().startsWith("multipart/form-data")) {
        const auto form = MultipartForm::parse(contentType, content);
        if (!form)
            return error(400, QStringLiteral("invalid_request"), QStringLiteral("Malformed multipart body"));
        content = form->fileContent;
        contentType = form->fileContentType;
        if (form->fields.contains("cacheControl")) {
            const QByteArray seconds = form->fields.value("cacheControl").trimmed();
            if (!isSeconds(seconds))
                return error(400, QStringLiteral("invalid_request"),
                             QStringLiteral("cacheControl must be a number of seconds"));
            // A field of "3600" becomes "max-age=3600", which isCacheControl below then accepts.
            cacheControl = "max-age=" + seconds;
        }
    }
    // Both values are replayed as headers of every download of the object.
    if (!cacheControl.isEmpty() && !isCacheControl(cacheControl))
        return error(400, QStringLiteral("invalid_request"), QStringLiteral("Invalid Cache-Control value"));
    if (!contentType.isEmpty() && !isContentType(contentType))
        return error(400, QStringLiteral("invalid_mime_type"), QStringLiteral("Invalid Content-Type value"));
    // Defaults are applied after the checks, so an empty header is never rejected.
    if (contentType.isEmpty())
        contentType = "application/octet-stream";
    if (cacheControl.isEmpty())
        cacheControl = "no-cache";
    const QString mimeType = baseMimeType(contentType);

    // From here every statement runs under the caller's role; a return before tx.commit() leaves
    // this transaction uncommitted.
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Authenticator), caller);
    const auto b = bucket(tx, path.bucket);
    if (!b)
        return error(404, QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found"));
    // A sizeLimit of -1 skips the check; with a limit of 1000, a 1001-byte body is refused with
    // 413.
    if (b->sizeLimit >= 0 && content.size() > b->sizeLimit)
        return error(413, QStringLiteral("Payload too large"),
                     QStringLiteral("The object exceeded the maximum allowed size"));
    if (!mimeAllowed(*b, mimeType))
        return error(415, QStringLiteral("invalid_mime_type"),
                     QStringLiteral("mime type %1 is not supported").arg(mimeType));

    // filePath repeats split's checks and also compares the cleaned path with the bucket folder.
    const QString file = path.filePath(m_server.settings().storageDir);
    if (file.isEmpty())
        return invalidPath();
    // The ETag is the quoted lowercase hex MD5 of the stored bytes.
    const QByteArray etag = '"' + QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() + '"';
    // size and contentLength both carry the byte count. mimetype keeps the full Content-Type with
    // its parameters, which download replays as the header.
    const QJsonObject metadata{{"eTag", QString::fromLatin1(etag)},
                               {"size", content.size()},
                               {"mimetype", QString::fromLatin1(contentType)},
                               {"cacheControl", QString::fromLatin1(cacheControl)},
                               {"lastModified", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                               {"contentLength", content.size()},
                               {"httpStatusCode", 200}};
    const QString metadataText = QString::fromUtf8(QJsonDocument(metadata).toJson(QJsonDocument::Compact));
    QString sql = QStringLiteral("insert into storage.objects (bucket_id, name, metadata) values (?, ?, ?::jsonb)");
    // Without overwrite, an existing (bucket_id, name) raises 23505 and fromSqlError answers 409.
    // With overwrite, the row keeps its id and only the metadata and timestamps change.
    if (overwrite)
        sql += QStringLiteral(" on conflict (bucket_id, name) do update set metadata = excluded.metadata, "
                              "updated_at = now(), last_accessed_at = now()");
    sql += QStringLiteral(" returning id::text");

    // The row decides first (policies, duplicates); the bytes replace an existing object only
    // once that row is committed.
    const QString id = tx.scalar(sql, {path.bucket, path.name, metadataText}).toString();
    // Folders for nested names such as a/b/c.png are created before the file is staged.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return error(500, QStringLiteral("internal"), QStringLiteral("Cannot store the object"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write here leaves any existing object untouched.
    QSaveFile staged(file);
    if (!staged.open(QIODevice::WriteOnly) || staged.write(content) != content.size())
        return error(500, QStringLiteral("internal"), QStringLiteral("Cannot store the object"));
    tx.commit();
    if (!staged.commit()) {
        qCWarning(lcGateway) << "storage: cannot write" << file;
        return error(500, QStringLiteral("internal"), QStringLiteral("Cannot store the object"));
    }
    // The reply gives the id under both Id and id, and the full key as Key and fullPath: Key
    // "avatars/a.png", path "a.png".
    const QString key = path.bucket + QLatin1Char('/') + path.name;
    return HttpReply::json(
        200, QJsonDocument(QJsonObject{{"Id", id}, {"Key", key}, {"id", id}, {"path", path.name}, {"fullPath", key}}));
}

HttpReply StorageHandler::download(const QHttpServerRequest &, const StoragePath &path, const Caller &caller)
{
    // handle's public-link route passes a default Caller, whose empty role marks it here.
    const bool publicLink = caller.role.isEmpty();
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Authenticator),
                       publicLink ? serviceCaller() : caller);
    if (publicLink) {
        const auto b = bucket(tx, path.bucket);
        // A private bucket and a missing one both answer 400 Bucket not found, so a link cannot
        // tell them apart.
        if (!b || !b->isPublic)
            return error(400, QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found"));
    }
    const QVariant metadataText =
        tx.scalar(QStringLiteral("select metadata::text from storage.objects where bucket_id = ? and name = ?"),
                  {path.bucket, path.name});
    // The transaction ends before the file is touched; a missing row and a missing file both
    // answer 404.
    tx.commit();
    if (metadataText.isNull())
        return notFound();
    QFile file(path.filePath(m_server.settings().storageDir));
    if (!file.open(QIODevice::ReadOnly))
        return notFound();
    const QJsonObject metadata = QJsonDocument::fromJson(metadataText.toString().toUtf8()).object();
    HttpReply reply;
    reply.status = 200;
    reply.body = file.readAll();
    // Objects stored before their values were checked fall back to the defaults.
    const QByteArray storedType = metadata.value("mimetype").toString().toUtf8();
    const QByteArray storedCache = metadata.value("cacheControl").toString().toUtf8();
    reply.header("Content-Type",
                 isContentType(storedType) ? storedType : QByteArrayLiteral("application/octet-stream"));
    reply.header("Cache-Control", isCacheControl(storedCache) ? storedCache : QByteArrayLiteral("no-cache"));
    reply.header("ETag", metadata.value("eTag").toString().toUtf8());
    // The type is the uploader's word: browsers must not guess another one from the bytes.
    reply.header("X-Content-Type-Options", "nosniff");
    return reply;
}

HttpReply StorageHandler::list(const QHttpServerRequest &request, const QString &bucketId, const Caller &caller)
{
    QJsonParseError err;
    const QJsonObject body = QJsonDocument::fromJson(request.body(), &err).object();
    // A body that is not JSON, or a bucket id that fails isValidBucket, answers 400 before any
    // query.
    if (err.error != QJsonParseError::NoError || !StoragePath::isValidBucket(bucketId))
        return error(400, QStringLiteral("invalid_request"), QStringLiteral("Invalid list request"));
    QString prefix = body.value("prefix").toString();
    // A prefix of "photos" becomes "photos/", so entries are looked up inside that folder; an
    // empty prefix lists the bucket's top level.
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // limit defaults to 100 and is clamped to 0..1000; a negative offset becomes 0.
    const int limit = std::clamp(body.value("limit").toInt(100), 0, 1000);
    const int offset = std::max(0, body.value("offset").toInt(0));
    const QString search = body.value("search").toString();
    const QJsonObject sortBy = body.value("sortBy").toObject();
    // Only these columns may be sorted by; any other value falls back to name.
    static const QStringList sortable = {QStringLiteral("name"), QStringLiteral("updated_at"),
                                         QStringLiteral("created_at"), QStringLiteral("last_accessed_at")};
    const QString column = sortable.contains(sortBy.value("column").toString()) ? sortBy.value("column").toString()
                                                                                : QStringLiteral("name");
    const bool descending = sortBy.value("order").toString().toLower() == QLatin1String("desc");

    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Authenticator), caller);
    // Fetches every row under the prefix as one JSON array. Folding, filtering, sorting and paging
    // below all happen in memory.
    QSqlQuery q = tx.exec(
        QStringLiteral(
            "select coalesce(json_agg(json_build_object('name', name, 'id', id, 'updated_at', updated_at, "
            "'created_at', created_at, 'last_accessed_at', last_accessed_at, 'metadata', metadata)), '[]')::text "
            "from storage.objects where bucket_id = ? and starts_with(name, ?)"),
        {bucketId, prefix});
    q.next();
    const QJsonArray rows = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array();
    tx.commit();

    // Objects directly under the prefix, and one folder entry per deeper first segment.
    QList<QJsonObject> entries;
    QStringList folders;
    // Example with prefix "a/": rows a/x.png, a/b/c.png and a/b/d.png give the file x.png and a
    // single folder entry b with a null id and null dates.
    for (const auto &v : rows) {
        QJsonObject row = v.toObject();
        const QString rest = row.value("name").toString().mid(prefix.size());
        const auto slash = rest.indexOf(QLatin1Char('/'));
        const QString entryName = slash < 0 ? rest : rest.left(slash);
        // search matches the entry's name, not the full path, and ignores case.
        if (!search.isEmpty() && !entryName.contains(search, Qt::CaseInsensitive))
            continue;
        if (slash >= 0) {
            if (!folders.contains(entryName)) {
                folders << entryName;
                entries << QJsonObject{{"name", entryName},
                                       {"id", QJsonValue::Null},
                                       {"updated_at", QJsonValue::Null},
                                       {"created_at", QJsonValue::Null},
                                       {"last_accessed_at", QJsonValue::Null},
                                       {"metadata", QJsonValue::Null}};
            }
            continue;
        }
        row.insert("name", entryName);
        entries << row;
    }
    // Values compare as strings. Folder entries have null columns, which become empty strings, so
    // on date columns they sort first ascending and last descending. stable_sort keeps equal
    // values in the order they were collected.
    std::stable_sort(entries.begin(), entries.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        const QString av = a.value(column).toString(), bv = b.value(column).toString();
        return descending ? bv < av : av < bv;
    });
    QJsonArray out;
    // Paging runs over the entries after folding, so offset 10 with limit 5 returns entries 10 to
    // 14, counting folders.
    for (qsizetype i = offset; i < entries.size() && out.size() < limit; ++i)
        out.append(entries[i]);
    return HttpReply::json(200, QJsonDocument(out));
}

HttpReply StorageHandler::remove(const QStringList &names, const QString &bucketId, const Caller &caller)
{
    // Every name is checked before any query; one bad name rejects the whole request.
    if (!StoragePath::isValidBucket(bucketId))
        return invalidPath();
    for (const QString &name : names) {
        if (!StoragePath::isValidName(name))
            return invalidPath();
    }
    // An empty list answers an empty array without opening a transaction.
    if (names.isEmpty())
        return HttpReply::json(200, QByteArray("[]"));
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Authenticator), caller);
    // The deleted rows come back as one JSON array, which serves both as the reply and as the list
    // of files to remove.
    const QString deleted =
        tx.scalar(
              QStringLiteral(
                  "with d as (delete from storage.objects where bucket_id = ? and name = any(?::text[]) returning *) "
                  "select coalesce(json_agg(d), '[]')::text from d"),
              {bucketId,
               QStringLiteral("{") +
                   [&] {
                       // Builds a PostgreSQL array literal: backslashes and quotes are escaped and
                       // each name is quoted, so the name a"b becomes "a\"b" inside the braces.
                       QStringList quoted;
                       for (QString n : names) {
                           n.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
                           n.replace(QLatin1Char('"'), QLatin1String("\\\""));
                           quoted << QLatin1Char('"') + n + QLatin1Char('"');
                       }
                       return quoted.join(QLatin1Char(','));
                   }()
                   + QStringLiteral("}")})
            .toString();
    tx.commit();
    // Only rows the policies let the caller delete lose their bytes.
    const QJsonArray rows = QJsonDocument::fromJson(deleted.toUtf8()).array();
    for (const auto &v : rows) {
        // Files are removed only after the commit, since a failing delete statement throws before
        // reaching here and leaves them in place.
        const StoragePath path{bucketId, v.toObject().value("name").toString()};
        const QString file = path.filePath(m_server.settings().storageDir);
        if (!file.isEmpty())
            QFile::remove(file);
    }
    return HttpReply::json(200, deleted.toUtf8());
}

HttpReply StorageHandler::buckets(const QString &bucketId, const Caller &caller)
{
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Authenticator), caller);
    // Buckets are read under the caller's role too. With no id, the reply is the whole array,
    // which may be empty.
    QString sql = QStringLiteral("select coalesce(json_agg(b), '[]')::text from storage.buckets b");
    QVariantList values;
    if (!bucketId.isEmpty()) {
        sql += QStringLiteral(" where id = ?");
        values << bucketId;
    }
    const QString json = tx.scalar(sql, values).toString();
    tx.commit();
    if (bucketId.isEmpty())
        return HttpReply::json(200, json.toUtf8());
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
    if (rows.isEmpty())
        return error(404, QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found"));
    // With an id, the first row is returned as a single object instead of an array.
    return HttpReply::json(200, QJsonDocument(rows.first().toObject()));
}
