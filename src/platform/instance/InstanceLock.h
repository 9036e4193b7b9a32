#pragma once

#include <QtCore/QLockFile>
#include <QtCore/QString>

namespace zelvor::instance {

// The claim of being this user's one running instance: a lock file beside the instance socket,
// held for the process's life. Taking it is atomic, so of two launches in quick succession only
// one goes on to start; a lock left by a process that ended is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString &socketPath);

    // False while another live process holds the claim.
    bool tryClaim();

private:
    QLockFile m_file;
};

} // namespace zelvor::instance
