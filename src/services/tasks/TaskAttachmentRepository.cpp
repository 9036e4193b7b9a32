/*
 * Keeps task attachments as objects in a storage bucket, with one task_attachments row per file,
 * and makes local preview copies. An upload builds a request, reads the file, uploads the object
 * and then inserts its row; if the insert fails, the object is removed again and the insert error
 * is rethrown. A delete goes the other way: the row goes first, then the object, and a failed
 * object removal is only logged. A preview downloads into a per-task folder under an owner-only
 * root, replacing what that folder held, under a name reduced to safe characters and an accepted
 * extension.
 */
#include "services/tasks/TaskAttachmentRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TasksLogging.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <stdexcept>

using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;
using zelvor::backend::StorageFileOptions;
using zelvor::backend::TableQuery;

namespace {

constexpr auto taskAttachmentsTable = "task_attachments";
constexpr auto previewFolderName = "ZelvorTaskAttachmentPreviews";
constexpr qsizetype maximumPreviewStemLength = 120;
constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

TaskAttachment decodeAttachment(const JsonView &row)
{
    return TaskAttachment::fromJson(row);
}

// Creates the folder if needed and closes it to everyone but this user.
void makePrivateFolder(const QString &path)
{
    // mkpath also succeeds for an existing folder, and the permissions are set again on each call,
    // so an existing folder is closed as well.
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, ownerOnlyFolder))
        throw std::runtime_error("Could not prepare the preview folder " + path.toStdString());
}

// Full stops are replaced too, so the only extension a copy can carry is the accepted one.
bool isSafeNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'(' || c == u')' || c == u',';
}

QString sanitisedStem(const QString &stem)
{
    QString safe;
    // Every character outside the allowed set becomes '_', then the text is trimmed and cut to
    // 120: "report.v2" becomes "report_v2".
    for (const QChar c : stem)
        safe.append(isSafeNameCharacter(c) ? c : QChar(u'_'));
    return safe.trimmed().left(maximumPreviewStemLength);
}

} // namespace

TaskAttachmentRepository::TaskAttachmentRepository(zelvor::backend::BackendClient &client, QString previewRoot)
    : m_client(client), m_previewRoot(previewRoot.isEmpty() ? defaultPreviewRoot() : std::move(previewRoot))
{
}

QString TaskAttachmentRepository::defaultPreviewRoot()
{
    // The runtime directory belongs to this user alone; a shared temporary folder would let
    // other local users see or plant the copies.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(QString::fromLatin1(previewFolderName));
}

QString TaskAttachmentRepository::previewFolder(const QUuid &taskId) const
{
    // One folder per task, named by the lower-case id text, so each task's copies can be cleared
    // without touching another task's.
    return QDir(m_previewRoot).filePath(UuidText::lower(taskId));
}

QString TaskAttachmentRepository::previewFileName(const TaskAttachment &attachment)
{
    QString name = attachment.originalName;
    // Only the text after the last '/' or '\' is kept, so the copy cannot land outside its folder:
    // "a/b\c.pdf" gives "c.pdf".
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    // Names that leave nothing usable fall back to the upper-case attachment id.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return UuidText::upper(attachment.id);
    const QString extension = TaskAttachmentUploadRequest::pathExtension(name).toLower();
    const bool acceptedExtension = TaskAttachmentUploadRequest::mimeTypesByExtension().contains(extension);
    // The extension is cut from the stem only when it is accepted: if "pdf" is accepted,
    // "report.PDF" gives stem "report" and name "report.pdf"; an unaccepted "run.exe" is sanitised
    // whole to "run_exe" with no extension.
    const QString stem = acceptedExtension ? name.left(name.size() - extension.size() - 1) : name;
    QString safe = sanitisedStem(stem);
    if (safe.isEmpty())
        safe = UuidText::upper(attachment.id);
    // Only an accepted extension survives, so the desktop never opens the copy as a program.
    return acceptedExtension ? safe + u'.' + extension : safe;
}

QCoro::Task<QList<TaskAttachment>> TaskAttachmentRepository::fetchAttachments(QUuid taskId)
{
    TableQuery query = m_client.from(taskAttachmentsTable);
    // Oldest first.
    query.select().eq(QStringLiteral("task_id"), taskId).order(QStringLiteral("created_at"), SortDirection::Ascending);
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.listOf<TaskAttachment>();
}

QCoro::Task<TaskAttachment> TaskAttachmentRepository::uploadAttachment(QString filePath, QUuid taskId, QUuid userId)
{
    const TaskAttachmentUploadRequest request =
        TaskAttachmentUploadRequest::make(filePath, taskId, userId, QUuid::createUuid());
    QFile file(filePath);
    // A file that cannot be opened fails before any upload starts.
    if (!file.open(QIODevice::ReadOnly))
        throw TaskAttachmentError(TaskAttachmentError::Kind::unavailableFile);
    QByteArray bytes = file.readAll();
    file.close();

    StorageFileOptions options;
    options.contentType = request.mimeType;
    options.cacheControl = QStringLiteral("3600");
    // With upsert off, the upload does not replace an object already stored at that path.
    options.upsert = false;
    auto storage = m_client.storage(QString::fromLatin1(bucket));
    co_await storage.upload(request.storagePath, std::move(bytes), options);

    Json payload = Json::object();
    payload["id"] = BackendPayload::uuid(request.id);
    payload["task_id"] = BackendPayload::uuid(request.taskId);
    payload["uploaded_by"] = BackendPayload::uuid(request.userId);
    payload["original_name"] = BackendPayload::text(request.originalName);
    payload["storage_path"] = BackendPayload::text(request.storagePath);
    payload["mime_type"] = BackendPayload::text(request.mimeType);
    payload["size_bytes"] = request.sizeBytes;
    TableQuery query = m_client.from(taskAttachmentsTable);
    query.insert(std::move(payload)).returning(Returning::Representation).select().single();

    // co_await is not allowed inside a catch handler, so the failure is stored here and the
    // cleanup runs after the try block; a successful insert returns from inside the try and never
    // reaches it.
    std::exception_ptr insertFailure;
    try {
        const RestResponse response = co_await m_client.rest().execute(query);
        co_return response.row(decodeAttachment);
    } catch (...) {
        insertFailure = std::current_exception();
    }
    // Without its row nobody could find or remove the object again.
    try {
        auto cleanup = m_client.storage(QString::fromLatin1(bucket));
        const QStringList uploaded{request.storagePath};
        co_await cleanup.remove(uploaded);
    } catch (const std::exception &error) {
        // A failed cleanup is only logged, so the caller still receives the insert error rather
        // than this one.
        qCWarning(lcTaskStorageCleanup) << "removing an unrecorded attachment upload failed:" << error.what();
    }
    std::rethrow_exception(insertFailure);
}

QCoro::Task<> TaskAttachmentRepository::deleteAttachment(TaskAttachment attachment)
{
    TableQuery query = m_client.from(taskAttachmentsTable);
    // Returning the deleted rows shows whether anything was removed; an empty result means the
    // backend deleted nothing, and the stored file is then left alone.
    query.remove().eq(QStringLiteral("id"), attachment.id).returning(Returning::Representation).select();
    const RestResponse response = co_await m_client.rest().execute(query);
    if (response.rows(decodeAttachment).empty())
        throw TaskAttachmentError(TaskAttachmentError::Kind::removalRefused);

    // The attachment is gone for everyone now; a file left behind is only logged.
    try {
        auto storage = m_client.storage(QString::fromLatin1(bucket));
        const QStringList paths{attachment.storagePath};
        const Json removed = co_await storage.remove(paths);
        // A reply that is not a non-empty array is taken to mean storage kept the file.
        if (!removed.is_array() || removed.empty())
            qCWarning(lcTaskStorageCleanup) << "storage kept the file of a removed attachment";
    } catch (const std::exception &error) {
        qCWarning(lcTaskStorageCleanup) << "removing the file of a removed attachment failed:" << error.what();
    }
}

QCoro::Task<QString> TaskAttachmentRepository::downloadPreview(TaskAttachment attachment)
{
    auto storage = m_client.storage(QString::fromLatin1(bucket));
    // The download happens first, so a failed download leaves the existing local copies as they
    // were.
    const QByteArray bytes = co_await storage.download(attachment.storagePath);

    makePrivateFolder(m_previewRoot);
    const QString folder = previewFolder(attachment.taskId);
    // The task's folder is emptied before each preview, so it holds only the latest copy.
    QDir(folder).removeRecursively();
    makePrivateFolder(folder);

    const QString path = QDir(folder).filePath(previewFileName(attachment));
    // QSaveFile writes to a temporary file and renames it only on commit, so a partial write never
    // appears at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Could not write the preview copy " + path.toStdString() + ": "
                                 + file.errorString().toStdString());
    QFile::setPermissions(path, ownerOnlyFile);
    co_return path;
}

void TaskAttachmentRepository::removePreview(const QUuid &taskId) const
{
    // Removes only this task's folder; the root and other tasks' copies stay.
    QDir(previewFolder(taskId)).removeRecursively();
}
