/*
 * Validates a chosen profile photo before upload: the lower-case extension picks the content type,
 * then one capped read supplies the bytes for both the size check and the format-signature check.
 * contentTypeFor is the single table of accepted formats, and hasSignatureOf goes through it, so
 * the two agree on which extensions exist. Rejections meant for the user are MacSettingsError;
 * open and read failures are std::runtime_error.
 */
#include "services/workspace/MacAvatarFile.h"

#include "services/workspace/MacSettingsError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <stdexcept>

namespace {

const QString avatarFileTypeMessage = QStringLiteral("Choose a JPEG, PNG, WebP or GIF image.");

} // namespace

QString MacAvatarFile::contentTypeFor(const QString &extension)
{
    // Comparisons are case-sensitive, so callers pass the extension lower-cased as read() does.
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    if (extension == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    return {};
}

bool MacAvatarFile::hasSignatureOf(const QByteArray &bytes, const QString &extension)
{
    const QString type = contentTypeFor(extension);
    if (type == QLatin1String("image/jpeg"))
        return bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3));
    if (type == QLatin1String("image/png"))
        return bytes.startsWith(QByteArray("\x89PNG", 4));
    if (type == QLatin1String("image/gif"))
        return bytes.startsWith("GIF8");
    // WebP needs the container tag at offset 0 and the format tag at bytes 8 to 11; mid returns
    // fewer bytes on a short file, so anything under 12 bytes fails.
    if (type == QLatin1String("image/webp"))
        return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    return false;
}

MacAvatarFile MacAvatarFile::read(const QString &path)
{
    MacAvatarFile file;
    file.extension = QFileInfo(path).suffix().toLower();
    file.contentType = contentTypeFor(file.extension);
    if (file.contentType.isEmpty())
        throw MacSettingsError(avatarFileTypeMessage);

    // One read, capped one byte past the limit: the size check needs no separate (and possibly
    // unreadable or stale) size query, and the bytes checked are the bytes uploaded.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("the photo file cannot be opened");
    // A file of exactly 1,048,576 bytes passes. A file of 1,048,577 bytes or more reads as
    // 1,048,577 bytes and is rejected below.
    file.bytes = source.read(maximumBytes + 1);
    if (source.error() != QFileDevice::NoError)
        throw std::runtime_error("the photo file cannot be read");
    if (file.bytes.size() > maximumBytes)
        throw MacSettingsError(QStringLiteral("That image is over 1MB. Choose a smaller one."));
    if (!hasSignatureOf(file.bytes, file.extension))
        throw MacSettingsError(avatarFileTypeMessage);
    return file;
}
