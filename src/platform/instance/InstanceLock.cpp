#include "platform/instance/InstanceLock.h"

namespace zelvor::instance {

InstanceLock::InstanceLock(const QString &socketPath) : m_file(socketPath + QStringLiteral(".lock"))
{
    // Held for as long as the instance runs: only a holder that is gone makes a lock stale.
    m_file.setStaleLockTime(0);
}

bool InstanceLock::tryClaim()
{
    return m_file.tryLock(0);
}

} // namespace zelvor::instance
