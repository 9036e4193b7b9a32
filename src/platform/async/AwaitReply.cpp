#include "platform/async/AwaitReply.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/CancelledError.h"

#include <QNetworkReply>
#include <QPointer>

namespace zelvor::async {

QCoro::Task<QNetworkReply *> awaitReply(QNetworkReply *reply, CancellationToken token)
{
    QPointer<QNetworkReply> guarded(reply);
    if (!reply->isFinished()) {
        AsyncEvent done;
        // The wake-up is queued: a reply must not be deleted while it emits finished(), and the
        // caller usually deletes it right after this returns.
        QObject wakeUp;
        QObject::connect(
            reply, &QNetworkReply::finished, &wakeUp, [&done] { done.set(); }, Qt::QueuedConnection);
        QObject::connect(
            reply, &QObject::destroyed, &wakeUp, [&done] { done.set(); }, Qt::QueuedConnection);
        const auto abortRegistration = token.abortOnCancel(reply);
        co_await done.wait();
    }
    token.throwIfCancelled();
    if (!guarded) {
        // Deleted by its owner (its network access manager going away) before it finished.
        throw CancelledError();
    }
    co_return reply;
}

} // namespace zelvor::async
