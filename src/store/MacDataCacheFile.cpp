/*
 * Finds, checks and performs the blocking disk operations of the workspace cache file. locate
 * makes the data folder and an owner-only cache folder, then checks that the folder is a directory
 * owned by the effective user. read and write both call locate first, so neither touches a file in
 * a folder another user made. read opens the file before inspecting it, and write goes through
 * QSaveFile, so the old file stays until the new one is committed. Every failure throws
 * std::runtime_error carrying the path and, where there is one, the system's error text.
 */
#include "store/MacDataCacheFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owner read and write for the file, plus owner execute for the folder so it can be entered.
constexpr auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto ownerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Being noreturn lets a failing branch end in fail without a return or fall-through.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// strerror gives text in the locale's encoding, hence the local 8-bit decoding.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a POSIX descriptor on every way out.
class Descriptor {
public:
    // Takes the raw result of ::open as it is, including -1, which the destructor skips.
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copies are deleted so each descriptor is closed by exactly one owner.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

MacDataCacheFile::MacDataCacheFile(QString dataRoot) : m_dataRoot(std::move(dataRoot))
{
}

QString MacDataCacheFile::defaultDataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MacDataCacheFile::folderPath() const
{
    return QDir(m_dataRoot).filePath(QLatin1String(folderName));
}

QString MacDataCacheFile::filePath() const
{
    return QDir(folderPath()).filePath(QLatin1String(fileName));
}

QString MacDataCacheFile::locate() const
{
    // An empty root would make QDir resolve the folder against the working directory, so it is
    // refused.
    if (m_dataRoot.isEmpty())
        fail(QStringLiteral("no data folder for the cache"));
    if (!QDir().mkpath(m_dataRoot))
        fail(QStringLiteral("cannot create the data folder %1").arg(m_dataRoot));
    const QString folder = folderPath();
    // The permissions apply only when the folder is made here; an existing folder keeps its mode.
    if (!QFileInfo::exists(folder) && !QDir().mkdir(folder, ownerOnlyFolder)) {
        // errno is read at once, because building the message may change it.
        const int error = errno;
        fail(QStringLiteral("cannot create the cache folder %1: %2").arg(folder, systemError(error)));
    }
    // This check also runs for a folder that already existed, since only ownership and type are
    // checked, not who created it.
    requireOwnFolder();
    return filePath();
}

void MacDataCacheFile::requireOwnFolder() const
{
    const QByteArray folder = QFile::encodeName(folderPath());
    struct stat status { };
    if (::stat(folder.constData(), &status) != 0) {
        const int error = errno;
        fail(QStringLiteral("cannot inspect the cache folder %1: %2").arg(folderPath(), systemError(error)));
    }
    if (!S_ISDIR(status.st_mode))
        fail(QStringLiteral("the cache folder %1 is not a folder").arg(folderPath()));
    // Ownership is judged against the effective user id, the one the process acts as.
    if (status.st_uid != ::geteuid())
        fail(QStringLiteral("the cache folder %1 belongs to another user").arg(folderPath()));
}

std::optional<QByteArray> MacDataCacheFile::read() const
{
    const QString path = locate();
    // Opened first and inspected through the descriptor, so the file checked is the file read.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // A missing file is the ordinary "no cache yet" case and gives nothing; any other open
        // failure throws.
        if (error == ENOENT)
            return std::nullopt;
        fail(QStringLiteral("cannot open %1: %2").arg(path, systemError(error)));
    }
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0) {
        const int error = errno;
        fail(QStringLiteral("cannot inspect %1: %2").arg(path, systemError(error)));
    }
    // A directory, FIFO or device at the path is refused before any byte is read.
    if (!S_ISREG(status.st_mode))
        fail(QStringLiteral("%1 is not a regular file").arg(path));
    if (status.st_uid != ::geteuid())
        fail(QStringLiteral("%1 belongs to another user").arg(path));
    // QFile borrows the same descriptor; DontCloseHandle leaves the close to Descriptor, so the
    // descriptor is closed once.
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got, so the error state is checked separately: a failed read
    // throws instead of returning truncated bytes.
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

void MacDataCacheFile::write(const QByteArray &bytes) const
{
    const QString path = locate();
    // QSaveFile writes to a temporary file next to the target and renames it over the target only
    // on commit.
    QSaveFile file(path);
    // A half-written cache must never replace a good one.
    file.setDirectWriteFallback(false);
    // Any throw before commit leaves the save uncommitted, and QSaveFile discards its temporary
    // file, so the previous cache stays.
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // The temporary file is owner-only before any byte lands in it.
    file.setPermissions(ownerOnlyFile);
    // A short write counts as a failure, not a partial save.
    if (file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // commit performs the rename; if it fails, the old file is still in place.
    if (!file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // The file counts as saved even when this fails.
    QFile::setPermissions(path, ownerOnlyFile);
}

void MacDataCacheFile::remove() const
{
    // The result is dropped, so a missing file and a failed delete both pass silently; no folder
    // is created or checked here.
    QFile::remove(filePath());
}
