/*
 * Answers cancellation questions through a shared state that a default token lacks, so such a
 * token reports not cancelled and hands out empty registrations.
 */
#include "platform/async/CancellationToken.h"

#include "platform/async/CancellationState.h"
#include "platform/async/CancelledError.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>

namespace zelvor::async {

bool CancellationToken::isCancelled() const noexcept
{
    return m_state && m_state->isCancelled();
}

void CancellationToken::throwIfCancelled() const
{
    if (isCancelled()) {
        throw CancelledError();
    }
}

CancellationRegistration CancellationToken::onCancelled(std::function<void()> callback) const
{
    if (!m_state) {
        return {};
    }
    // The registration holds the state only weakly, so it never keeps a source's state alive.
    const auto id = m_state->add(std::move(callback));
    return CancellationRegistration(m_state, id);
}

CancellationRegistration CancellationToken::abortOnCancel(QNetworkReply *reply) const
{
    // The guarded pointer turns null when the reply is deleted before cancellation, which is how a
    // deleted reply is skipped.
    QPointer<QNetworkReply> guarded(reply);
    return onCancelled([guarded] {
        if (guarded) {
            // Direct when cancelled on the reply's own thread, queued otherwise.
            QMetaObject::invokeMethod(guarded.data(), &QNetworkReply::abort);
        }
    });
}

} // namespace zelvor::async
