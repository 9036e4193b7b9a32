/*
 * Passes commands posted to a target on to QML. receive() runs on each pendingChanged of the
 * current target, clears the pending command and then emits its name.
 */
#include "mac/taskrows/qml/MacTaskCommandReceiver.h"

void MacTaskCommandReceiver::setTarget(MacTaskCommandTarget *target)
{
    if (m_target == target)
        return;
    disconnect(m_connection);
    m_target = target;
    if (target)
        m_connection = connect(target, &MacTaskCommandTarget::pendingChanged, this, &MacTaskCommandReceiver::receive);
    emit targetChanged();
}

void MacTaskCommandReceiver::receive()
{
    if (!m_target || !m_target->pending())
        return;
    const QString command = m_target->pendingName();
    // The command is cleared before received() runs, so the page never sees it still pending.
    m_target->setPending(std::nullopt);
    emit received(command);
}
