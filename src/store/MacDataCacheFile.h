#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The disk side of the workspace cache: "workspace.cache" in the folder "com.zelvor.mac" of the
// user's data folder. Every operation blocks on file I/O, so callers run it off the GUI thread;
// a value of this type is cheap to copy into background work. Failures throw std::runtime_error
// with a message for the log.
//
// Only a folder and a file that belong to the user running the program are used: a cache
// planted by someone else is never read and never written into.
class MacDataCacheFile {
public:
    static constexpr auto folderName = "com.zelvor.mac";
    static constexpr auto fileName = "workspace.cache";

    // `dataRoot` is the user's data folder, made when missing.
    explicit MacDataCacheFile(QString dataRoot);

    // The XDG data folder (~/.local/share unless XDG_DATA_HOME says otherwise).
    static QString defaultDataRoot();

    QString folderPath() const;
    QString filePath() const;

    // Makes the data folder and the cache folder (0700) when missing, leaves an existing folder's
    // permissions as they are, and returns the file's path.
    QString locate() const;
    // The whole file, or nothing when there is none.
    std::optional<QByteArray> read() const;
    // Replaces the file whole or leaves it as it was; the new file is 0600.
    void write(const QByteArray &bytes) const;
    // Deletes the file; a missing file or a failure is ignored.
    void remove() const;

private:
    void requireOwnFolder() const;

    QString m_dataRoot;
};
