/*
 * Validates bucket ids and object names and maps them to files. split cuts at the first slash and
 * checks both parts. filePath repeats those checks before building the path under the storage
 * folder.
 */
#include "StoragePath.h"

#include <QDir>
#include <QRegularExpression>

bool StoragePath::isValidBucket(const QString &bucket)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.\\-]{0,62}$"));
    return pattern.match(bucket).hasMatch() && bucket != QLatin1String("..");
}

bool StoragePath::isValidName(const QString &name)
{
    // Example: "a/b.png" passes, while "a//b", "./a" and "a/../b" each fail on one of their
    // segments.
    if (name.isEmpty() || name.size() > 1024 || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return false;
    for (const QString &segment : name.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
        for (const QChar c : segment) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
        }
    }
    return true;
}

std::optional<StoragePath> StoragePath::split(const QString &bucketAndName)
{
    const auto slash = bucketAndName.indexOf(QLatin1Char('/'));
    // slash <= 0 rejects both a missing slash and an empty bucket such as "/a.png".
    if (slash <= 0)
        return std::nullopt;
    StoragePath path{bucketAndName.left(slash), bucketAndName.mid(slash + 1)};
    if (!isValidBucket(path.bucket) || !isValidName(path.name))
        return std::nullopt;
    return path;
}

QString StoragePath::filePath(const QString &storageDir) const
{
    if (!isValidBucket(bucket) || !isValidName(name))
        return {};
    // cleanPath normalizes both paths. The prefix test with a trailing slash keeps a bucket "img"
    // from matching a folder "img2".
    const QString root = QDir::cleanPath(storageDir + QLatin1Char('/') + bucket);
    const QString file = QDir::cleanPath(root + QLatin1Char('/') + name);
    if (!file.startsWith(root + QLatin1Char('/')))
        return {};
    return file;
}
