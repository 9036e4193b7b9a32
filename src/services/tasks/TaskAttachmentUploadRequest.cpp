/*
 * Checks a chosen file path and turns it into an upload request, and holds the accepted-extension
 * tables that both the checks and the file chooser read. make() takes the last path part as the
 * name, then checks the name length, that the path is an existing regular file, its size, and that
 * its lower-cased extension is in the MIME table, throwing through fail() at the first problem.
 * The storage path is built from lower-case ids and a sanitized extension, while originalName
 * keeps the name exactly as given.
 */
#include "services/tasks/TaskAttachmentUploadRequest.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskAttachmentError.h"

#include <QtCore/QFileInfo>

namespace {

// Marked noreturn so the checks in make() can use it like a throw statement.
[[noreturn]] void fail(TaskAttachmentError::Kind kind)
{
    throw TaskAttachmentError(kind);
}

QString lastPathComponent(const QString &filePath)
{
    // A path that ends in a separator names a folder, not a file.
    if (filePath.endsWith(u'/'))
        return {};
    // With no separator lastIndexOf answers -1, so the whole string is kept: "report.pdf" stays
    // "report.pdf", and "a/b/report.pdf" gives "report.pdf".
    return filePath.mid(filePath.lastIndexOf(u'/') + 1);
}

// Keeps only the ASCII letters and digits of the extension for the object name, and falls back to
// "file" when nothing is left, so the storage path always ends in a non-empty suffix.
QString storageExtension(const QString &extension)
{
    QString kept;
    for (const QChar c : extension) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            kept.append(c);
    }
    return kept.isEmpty() ? QStringLiteral("file") : kept;
}

} // namespace

// Built on the first call; the keys are lower case, so an extension must be lower-cased before
// lookup, as make() does.
const QHash<QString, QString> &TaskAttachmentUploadRequest::mimeTypesByExtension()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heif")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
    };
    return table;
}

const QList<AttachmentContentType> &TaskAttachmentUploadRequest::attachmentContentTypes()
{
    // Built once; each entry takes its MIME type from the first extension in its list, so the JPEG
    // entry listing "jpg" and "jpeg" gets image/jpeg.
    static const QList<AttachmentContentType> types = [] {
        const QList<std::pair<QString, QStringList>> order{
            {QStringLiteral("JPEG image"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
            {QStringLiteral("PNG image"), {QStringLiteral("png")}},
            {QStringLiteral("WebP image"), {QStringLiteral("webp")}},
            {QStringLiteral("GIF image"), {QStringLiteral("gif")}},
            {QStringLiteral("HEIC image"), {QStringLiteral("heic")}},
            {QStringLiteral("HEIF image"), {QStringLiteral("heif")}},
            {QStringLiteral("PDF document"), {QStringLiteral("pdf")}},
            {QStringLiteral("Word document"), {QStringLiteral("doc")}},
            {QStringLiteral("Word document"), {QStringLiteral("docx")}},
            {QStringLiteral("Excel spreadsheet"), {QStringLiteral("xls")}},
            {QStringLiteral("Excel spreadsheet"), {QStringLiteral("xlsx")}},
            {QStringLiteral("Plain text"), {QStringLiteral("txt")}},
            {QStringLiteral("CSV text"), {QStringLiteral("csv")}},
            {QStringLiteral("ZIP archive"), {QStringLiteral("zip")}},
        };
        QList<AttachmentContentType> built;
        for (const auto &[name, extensions] : order)
            built.append({name, mimeTypesByExtension().value(extensions.first()), extensions});
        return built;
    }();
    return types;
}

QString TaskAttachmentUploadRequest::pathExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot at index -1 (none) or 0 (a hidden name), or a trailing dot, all give no extension:
    // "notes." and ".profile" answer none, "archive.tar.gz" answers "gz".
    if (dot <= 0 || dot == fileName.size() - 1)
        return {};
    return fileName.mid(dot + 1);
}

TaskAttachmentUploadRequest TaskAttachmentUploadRequest::make(const QString &filePath, const QUuid &taskId,
                                                              const QUuid &userId, const QUuid &attachmentId)
{
    const QString name = lastPathComponent(filePath);
    // An empty path or one ending in a separator has no name and is reported as an empty file.
    if (name.isEmpty())
        fail(TaskAttachmentError::Kind::emptyFile);
    // Counts code points, so a character outside the Basic Multilingual Plane counts once although
    // it takes two UTF-16 units; 255 passes, 256 fails.
    if (name.toUcs4().size() > maximumNameLength)
        fail(TaskAttachmentError::Kind::fileNameTooLong);

    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        fail(TaskAttachmentError::Kind::unavailableFile);
    const qint64 size = info.size();
    // Sizes from 1 byte up to maximumAttachmentBytes, 6 × 1024 × 1024 = 6,291,456 bytes, pass.
    if (size < 1)
        fail(TaskAttachmentError::Kind::emptyFile);
    if (size > maximumAttachmentBytes)
        fail(TaskAttachmentError::Kind::fileTooLarge);

    // Lower-cased for the lookup only: "Scan.PDF" finds application/pdf, while originalName still
    // reads "Scan.PDF".
    const QString extension = pathExtension(name).toLower();
    const auto mimeType = mimeTypesByExtension().constFind(extension);
    if (extension.isEmpty() || mimeType == mimeTypesByExtension().constEnd())
        fail(TaskAttachmentError::Kind::unsupportedType);

    TaskAttachmentUploadRequest request;
    request.id = attachmentId;
    request.taskId = taskId;
    request.userId = userId;
    request.originalName = name;
    // The object sits in the task's folder, named by the attachment id plus the sanitized
    // extension, e.g. "<task id>/<attachment id>.pdf" for "Scan.PDF".
    request.storagePath =
        UuidText::lower(taskId) + u'/' + UuidText::lower(attachmentId) + u'.' + storageExtension(extension);
    request.mimeType = *mimeType;
    request.sizeBytes = size;
    return request;
}
