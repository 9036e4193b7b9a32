#pragma once

#include <QtCore/QtGlobal>

#include <stdexcept>

// The cache key could not be kept in the keychain (`couldNotStore`). It carries a keychain
// status code in the convention of the original keychain API, so logs read the same everywhere:
// duplicateItem when an item that is not a usable key is already there, notAvailable when no
// Secret Service can be reached, authFailed when access was refused, and ioFailure otherwise.
class MacDataCacheKeyError : public std::runtime_error {
public:
    enum class Kind { couldNotStore };

    static constexpr qint32 duplicateItem = -25299;
    static constexpr qint32 notAvailable = -25291;
    static constexpr qint32 authFailed = -25293;
    static constexpr qint32 ioFailure = -36;

    static MacDataCacheKeyError couldNotStore(qint32 status);

    Kind kind() const noexcept { return m_kind; }
    qint32 status() const noexcept { return m_status; }

private:
    MacDataCacheKeyError(Kind kind, qint32 status);

    Kind m_kind;
    qint32 m_status;
};
