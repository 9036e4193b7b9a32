#include "design/MacStatusToastState.h"

void MacStatusToastState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
    // An empty message is the page hiding the toast: the capsule keeps what it said.
    if (!message.isEmpty() && message != m_shownMessage) {
        m_shownMessage = message;
        emit shownMessageChanged();
    }
}

#include "moc_MacStatusToastState.cpp"
