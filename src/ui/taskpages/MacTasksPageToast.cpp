/*
 * Shows a message and clears it after shownMillis, unless a different message has replaced it by
 * then.
 */
#include "ui/taskpages/MacTasksPageToast.h"

#include <QtCore/QTimer>

void MacTasksPageToast::show(const QString &message, bool isError)
{
    m_message = message;
    m_isError = isError;
    emit changed();
    QTimer::singleShot(shownMillis, this, [this, message] {
        // Only the text is compared, so when the same message is shown twice, the first timer
        // clears it early.
        if (m_message != message)
            return;
        m_message.clear();
        emit changed();
    });
}

#include "moc_MacTasksPageToast.cpp"
