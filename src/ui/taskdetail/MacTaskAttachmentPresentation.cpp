/*
 * Holds the plain rules behind the attachments card: which header control and rows show, where the
 * separator rules go, the icons and texts, who may remove an attachment, the file chooser's
 * filters, and how a prepared preview file is classified and read. Type checks go through the
 * extension-to-MIME table of TaskAttachmentUploadRequest, and a preview is confirmed by reading
 * the file's content.
 */
#include "ui/taskdetail/MacTaskAttachmentPresentation.h"

#include "services/domain/ProjectAssignment.h"
#include "services/tasks/TaskAttachmentUploadRequest.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtGui/QImageReader>

#include <algorithm>

namespace {

bool isImageExtension(const QString &extension)
{
    // An extension missing from the table maps to an empty string, which starts with neither
    // prefix.
    return TaskAttachmentUploadRequest::mimeTypesByExtension().value(extension).startsWith(u"image/");
}

bool isTextExtension(const QString &extension)
{
    return TaskAttachmentUploadRequest::mimeTypesByExtension().value(extension).startsWith(u"text/");
}

} // namespace

MacTaskAttachmentPresentation::HeaderControl MacTaskAttachmentPresentation::headerControl(int attachmentCount,
                                                                                          bool isUploading)
{
    // An upload in progress outranks the count; otherwise, with maximumAttachments at 10, a count
    // of 9 shows the add button and a count of 10 shows the limit.
    if (isUploading)
        return HeaderControl::progress;
    return attachmentCount < maximumAttachments ? HeaderControl::addButton : HeaderControl::limitReached;
}

QString MacTaskAttachmentPresentation::limitTooltip()
{
    return QStringLiteral("A task can hold %1 attachments.").arg(maximumAttachments);
}

std::optional<QString> MacTaskAttachmentPresentation::loadErrorMessage(const std::optional<QString> &loadError,
                                                                       int attachmentCount)
{
    // A load error is shown only while no attachments are listed; once any are present it is
    // hidden.
    if (!loadError || attachmentCount > 0)
        return std::nullopt;
    return loadError;
}

bool MacTaskAttachmentPresentation::hasBodyContent(int attachmentCount, bool isUploading, bool hasErrorBanner,
                                                   bool hasLoadError)
{
    return attachmentCount > 0 || isUploading || hasErrorBanner || hasLoadError;
}

bool MacTaskAttachmentPresentation::rowHasRule(int row, int attachmentCount, bool isUploading, bool hasLoadError,
                                               bool hasErrorBanner)
{
    // Example: with 3 attachments and nothing below them, rows 0 and 1 get a rule and row 2 does
    // not; an upload, load error or error banner below gives row 2 one too.
    return row < attachmentCount - 1 || isUploading || hasLoadError || hasErrorBanner;
}

QString MacTaskAttachmentPresentation::symbol(const QString &mimeType)
{
    if (mimeType.startsWith(u"image/"))
        return QStringLiteral("photo");
    // Order matters: text/csv takes the table icon before the text/ check below, and a zip is
    // caught before the document checks.
    if (mimeType.contains(u"spreadsheet") || mimeType.contains(u"excel") || mimeType == u"text/csv")
        return QStringLiteral("tablecells");
    if (mimeType.contains(u"zip"))
        return QStringLiteral("archivebox");
    if (mimeType.contains(u"pdf") || mimeType.contains(u"word") || mimeType.startsWith(u"text/"))
        return QStringLiteral("doc.text");
    return QStringLiteral("doc");
}

QString MacTaskAttachmentPresentation::sizeText(qint64 bytes, const QLocale &locale)
{
    // Uses one decimal in SI units, which are powers of 1000, formatted for the given locale.
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString MacTaskAttachmentPresentation::uploadText(const std::optional<QString> &pendingName)
{
    if (!pendingName || pendingName->isEmpty())
        return QStringLiteral("Adding a file");
    return QStringLiteral("Adding ") + *pendingName;
}

QString MacTaskAttachmentPresentation::accessibleName(const TaskAttachment &attachment, const QLocale &locale)
{
    return QStringLiteral("Preview ") + attachment.originalName + QStringLiteral(", ")
        + sizeText(attachment.sizeBytes, locale);
}

QString MacTaskAttachmentPresentation::rowBusyText(bool isRemoving, bool isPreparingPreview)
{
    if (isRemoving)
        return QStringLiteral("Removing");
    return isPreparingPreview ? QStringLiteral("Opening") : QString();
}

QString MacTaskAttachmentPresentation::removalMessage(const TaskAttachment &attachment)
{
    return attachment.originalName + QStringLiteral(" will be removed from this task and deleted.");
}

bool MacTaskAttachmentPresentation::canRemove(const TaskAttachment &attachment, const TaskItem &task,
                                              const std::optional<Profile> &currentProfile,
                                              const QList<Project> &ownerProjects)
{
    // The checks run in order: no profile allows removal, the uploader may always remove, a task
    // whose project is not among ownerProjects allows it, and only then do the project's
    // assignment rules decide.
    if (!currentProfile)
        return true;
    if (attachment.uploadedBy == currentProfile->id)
        return true;
    const auto project = std::find_if(ownerProjects.cbegin(), ownerProjects.cend(),
                                      [&](const Project &candidate) { return candidate.id == task.projectId; });
    if (project == ownerProjects.cend())
        return true;
    return projectAllowsAssignment(*project, currentProfile->id, currentProfile);
}

QStringList MacTaskAttachmentPresentation::fileDialogNameFilters()
{
    QStringList all;
    QStringList filters;
    for (const AttachmentContentType &type : TaskAttachmentUploadRequest::attachmentContentTypes()) {
        QStringList patterns;
        for (const QString &extension : type.extensions)
            patterns.append(QStringLiteral("*.") + extension);
        all.append(patterns);
        filters.append(type.name + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    // Example: a type A with png and jpg and a type B with txt give "Accepted files (*.png *.jpg
    // *.txt)", then "A (*.png *.jpg)", then "B (*.txt)".
    filters.prepend(QStringLiteral("Accepted files (") + all.join(u' ') + u')');
    return filters;
}

MacTaskAttachmentPresentation::PreviewKind MacTaskAttachmentPresentation::previewKind(const QString &path)
{
    const QFileInfo file(path);
    // Anything that is not a regular file, or whose lowercased extension is not an accepted type,
    // gets no preview.
    if (!file.isFile())
        return PreviewKind::none;
    const QString extension = TaskAttachmentUploadRequest::pathExtension(file.fileName()).toLower();
    if (!TaskAttachmentUploadRequest::mimeTypesByExtension().contains(extension))
        return PreviewKind::none;
    if (isImageExtension(extension)) {
        QImageReader reader(path);
        // The reader judges the content, not the extension, so an image extension over non-image
        // bytes fails canRead and falls through to external.
        reader.setDecideFormatFromContent(true);
        if (reader.canRead())
            return PreviewKind::image;
    }
    // A text extension whose content fails previewText is also shown externally, never inside the
    // app.
    if (isTextExtension(extension) && previewText(path))
        return PreviewKind::text;
    return PreviewKind::external;
}

std::optional<QString> MacTaskAttachmentPresentation::previewText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first maximumPreviewTextBytes, 1 MiB, are read, so a longer file previews cut
    // short.
    const QByteArray bytes = file.read(maximumPreviewTextBytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // A file cut at the limit may end inside a character; anything else invalid is not text.
    if (decoder.hasError() && bytes.size() < maximumPreviewTextBytes)
        return std::nullopt;
    // Any C0 control character other than newline, carriage return and tab marks the file as not
    // text, for example a NUL byte.
    const bool hasControlBytes = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t';
    });
    if (hasControlBytes)
        return std::nullopt;
    return text;
}
